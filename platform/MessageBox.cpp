// Message boxes over QMessageBox, answered by a queue while tests run.
#include "platform/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/WindowFrame.h"

namespace platform {

namespace {
// Shows modal message boxes and sounds beeps, both of which can be diverted into one shared
// in-process state. While that state is active, msgBox records its text and returns a queued
// answer without building a box, and beep only counts. Activation must therefore come before
// queueing answers, since it starts from an empty state. Beep holds are counted separately and
// take precedence over both the diversion and the real sound.
struct SeamState {
    bool active = false;
    std::deque<int> answers;
    QStringList shown;
    int beeps = 0;
};
SeamState& seam() {
    static SeamState s;
    return s;
}
} // namespace

namespace MessageBoxSeam {
void activate() {
    seam() = SeamState{};
    seam().active = true;
}
void deactivate() { seam() = SeamState{}; }
bool active() { return seam().active; }
void queueAnswer(int answer) { seam().answers.push_back(answer); }
QStringList shown() { return seam().shown; }
void clearShown() { seam().shown.clear(); }
int beeps() { return seam().beeps; }
} // namespace MessageBoxSeam

int msgBox(const QString& text, int buttons, const QString& title) {
    // The low three bits choose the buttons and 0x70 masks the icon, so 52 (4 + 48) gives Yes and
    // No with the warning icon.
    const int kind = buttons & 7;
    if (seam().active) {
        seam().shown << text;
        if (!seam().answers.empty()) {
            // Answers leave in the order queued and are returned as they are, not checked against
            // the buttons asked for.
            const int a = seam().answers.front();
            seam().answers.pop_front();
            return a;
        }
        return kind == 0 ? MsgOK : (kind == 1 ? MsgOK : MsgYes);
    }
    QMessageBox box;
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Tillvik") : title);
    const int icon = buttons & 0x70;
    box.setIcon(icon == 16 ? QMessageBox::Critical
                : icon == 32 ? QMessageBox::Question
                : icon == 48 ? QMessageBox::Warning
                : icon == 64 ? QMessageBox::Information
                             : QMessageBox::NoIcon);
    switch (kind) {
    case 1:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case 3:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case 4:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
    }
    // The box sizes itself to its text; a short text must not leave the title cut in the frame.
    // Added last: setting the icon or the buttons lays the box out anew.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins m = grid->contentsMargins();
        // The grid adds its margins around the spacer, so they are taken off here to make the
        // whole box reach the title's width.
        const int least = titleBarWidth(box.windowTitle()) - m.left() - m.right();
        grid->addItem(new QSpacerItem(least, 0), grid->rowCount(), 0, 1, grid->columnCount());
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgYes;
    case QMessageBox::No:
        return MsgNo;
    case QMessageBox::Cancel:
        return MsgCancel;
    default:
        return MsgOK;
    }
}

namespace {
int g_beepHolds = 0;
int g_beepsHeld = 0;
} // namespace

// The running total is never reset; each hold remembers where it began. Starting at 3 with the
// total now 5, held() gives 2, including beeps during nested holds.
BeepHold::BeepHold() : start_(g_beepsHeld) {
    ++g_beepHolds;
}

BeepHold::~BeepHold() {
    --g_beepHolds;
}

int BeepHold::held() const {
    return g_beepsHeld - start_;
}

void beep() {
    // Held beeps are only counted, and ending the hold does not sound them.
    if (g_beepHolds > 0) {
        ++g_beepsHeld;
        return;
    }
    if (seam().active) {
        ++seam().beeps;
        return;
    }
    QApplication::beep();
}

} // namespace platform
