// Tests of the roads into a field other than typing: a paste by its keys, the field's own menu,
// the Edit menu or a drop is typed through the field's key filter, mask and length, and refused
// whole and aloud when any of it does not fit; a one-line field holds one line; cut, Delete, undo
// and redo are heard by the filter as Backspace (Delete) is.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "common/MenuBarMac.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/MessageBox.h"
#include "platform/TypedEdit.h"
#include "support/PasteRoads.h"

using platform::EditField;

namespace {

using pasteroads::closePopups;
using pasteroads::fieldMenuItem;
using pasteroads::pasteBy;
using pasteroads::Road;
using pasteroads::roadName;

// A window with an amount field whose filter takes digits and one decimal point only, reading
// the field's text for the point already there (as the line dialog's quantity does), a one-line
// name field and a multiline note, each counting what its filter hears.
struct Form {
    QWidget page;
    EditField* amount;
    EditField* name;
    EditField* note;
    QStringList heard; // every key the filters heard, in order
    int pastedKeys = 0; // of them, the keys the amount's filter heard as a paste's
    Form() {
        page.resize(320, 200);
        amount = field(10, false);
        name = field(50, false);
        note = field(90, true);
        amount->KeyDown = [this](const QString& key) {
            heard << key;
            pastedKeys += platform::typedit::pasting() ? 1 : 0;
            const QChar c = key.isEmpty() ? QChar() : key[0];
            if (c == u'.')
                return amount->text().contains(u'.');
            return !(c.isDigit() || c.unicode() == 8 || c.unicode() == 127);
        };
        name->KeyDown = [this](const QString& key) {
            heard << key;
            return false;
        };
        // Tab moves on from the note, as it does from the fields of the program's rings.
        note->KeyDown = [this](const QString& key) {
            heard << key;
            return key == QLatin1String("\t");
        };
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        QApplication::setActiveWindow(&page);
    }
    EditField* field(int top, bool multiline) {
        auto* f = new EditField(&page);
        f->setGeometry(10, top, 280, multiline ? 80 : 24);
        if (multiline)
            f->setMultiline(true);
        return f;
    }
};

// Every road of a paste: what is typed is what the filter hears, key by key, and the filter can
// tell them from keys pressed; a paste that the filter refuses any of is refused whole with one
// beep and leaves the field and its selection as they were.
TEST(TypedEditTest, APasteIsTypedThroughTheFilterByEveryRoad) {
    platform::MessageBoxSeam::activate();
    for (const Road road : {Road::CtrlV, Road::ShiftInsert, Road::FieldMenu, Road::EditMenu, Road::Drop}) {
        SCOPED_TRACE(roadName(road));
        Form f;
        f.amount->setText("35");
        f.amount->setFocus();
        f.amount->selectAll();
        pasteBy(road, f.amount->editor(), f.amount->editor(), "12.5");
        EXPECT_EQ(f.amount->text(), road == Road::Drop ? "3512.5" : "12.5");
        EXPECT_EQ(f.heard, QStringList({"1", "2", ".", "5"}));
        EXPECT_EQ(f.pastedKeys, 4) << "the filter can tell a paste's keys";
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), 0);
        QTest::keyClick(f.amount->editor(), Qt::Key_7, Qt::NoModifier);
        EXPECT_EQ(f.pastedKeys, 4) << "from a pressed key";

        f.heard.clear();
        f.amount->setText("35");
        f.amount->setFocus();
        f.amount->setSelection(1, 1);
        pasteBy(road, f.amount->editor(), f.amount->editor(), "12 pcs");
        EXPECT_EQ(f.amount->text(), "35") << "refused whole";
        if (road != Road::Drop) {
            EXPECT_EQ(f.amount->selText(), "5") << "the selection stays";
        }
        EXPECT_EQ(f.heard, QStringList({"1", "2", " "})) << "typed up to the refused key";
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), 1);

        // Each key is judged as typed after the keys before it: the second point is refused.
        f.heard.clear();
        pasteBy(road, f.amount->editor(), f.amount->editor(), "1.2.5");
        EXPECT_EQ(f.amount->text(), "35");
        EXPECT_EQ(f.heard, QStringList({"1", ".", "2", "."}));
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), 2);
        platform::MessageBoxSeam::activate();
    }
    platform::MessageBoxSeam::deactivate();
}

// A one-line field holds one line: a line end copied with a spreadsheet cell or a word is
// dropped, a break inside becomes a blank, so what is stored is what is shown. A multiline field
// keeps its lines and tabs, which are the text's own and never the keys that move on. Neither
// takes the other control characters, which no one types.
TEST(TypedEditTest, AOneLineFieldHoldsOneLine) {
    const struct {
        const char* pasted;
        const char* oneLine;
        const char* multiline;
    } cases[] = {
        {"7310865004703\n", "7310865004703", "7310865004703\n"},
        {"kim\r\n", "kim", "kim\n"},
        {"Blue\nmug", "Blue mug", "Blue\nmug"},
        {"Åsa\tÖberg\r\n\r\n", "Åsa Öberg", "Åsa\tÖberg\n\n"},
        {"Ёлка\u2028красная", "Ёлка красная", "Ёлка\nкрасная"},
        {"\n", "", "\n"},
        {"Blue\x1b mug\x08\x7f", "Blue mug", "Blue mug"},
        {"A\vB\fC\u0085D", "A B C D", "A\nB\nC\nD"},
        // A spreadsheet's cell ends in a tab, and its row in a line end.
        {"7310865004703\t", "7310865004703", "7310865004703\t"},
        {"kim\t\r\n", "kim", "kim\t\n"},
        {"9.99\t", "9.99", "9.99\t"},
        {"Åsa\tÖberg\t\n\t\r\n", "Åsa Öberg", "Åsa\tÖberg\t\n\t\n"},
        {"Ёлка \t\u2029\t", "Ёлка ", "Ёлка \t\n\t"},
    };
    for (const auto& c : cases) {
        const QString pasted = QString::fromUtf8(c.pasted);
        EXPECT_EQ(platform::oneLineText(pasted), QString::fromUtf8(c.oneLine)) << c.pasted;
        Form f;
        f.name->setFocus();
        pasteBy(Road::CtrlV, f.name->editor(), f.name->editor(), pasted);
        EXPECT_EQ(f.name->text(), QString::fromUtf8(c.oneLine)) << c.pasted;
        f.note->setFocus();
        f.heard.clear();
        pasteBy(Road::CtrlV, f.note->editor(), f.note->editor(), pasted);
        EXPECT_EQ(f.note->text(), QString::fromUtf8(c.multiline)) << c.pasted;
        // A line break that goes in as text is still an edit the filter hears.
        EXPECT_FALSE(f.heard.isEmpty()) << c.pasted;
    }
}

// What the field's mask or length refuses refuses the whole paste; within them it is taken.
TEST(TypedEditTest, AMaskOrLengthRefusesTheWholePaste) {
    const struct {
        const char* what;
        std::function<void(EditField*)> setUp;
        const char* pasted;
        const char* text;
        int beeps;
    } cases[] = {
        {"mask, letters", [](EditField* e) { e->setMask("#########"); }, "12 pcs", "", 1},
        {"mask, digits", [](EditField* e) { e->setMask("#########"); }, "120", "120", 0},
        {"mask, ten digits", [](EditField* e) { e->setMask("#########"); }, "1234567890", "", 1},
        {"length, past it", [](EditField* e) { e->setLimitText(4); }, "Gösta", "", 1},
        {"length, within it", [](EditField* e) { e->setLimitText(4); }, "Göta", "Göta", 0},
    };
    platform::MessageBoxSeam::activate();
    for (const auto& c : cases) {
        Form f;
        c.setUp(f.name);
        f.name->setFocus();
        const int beeps = platform::MessageBoxSeam::beeps();
        pasteBy(Road::CtrlV, f.name->editor(), f.name->editor(), QString::fromUtf8(c.pasted));
        EXPECT_EQ(f.name->text().trimmed(), QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(platform::MessageBoxSeam::beeps() - beeps, c.beeps) << c.what;
    }
    platform::MessageBoxSeam::deactivate();
}

// Cut, Delete, undo and redo change the text as the field does them, by their keys, the field's
// menu and the Edit menu alike, and the filter hears each as the Backspace or Delete it is; an
// undo after a paste takes back the paste alone.
TEST(TypedEditTest, CutDeleteUndoAndRedoAreHeardByTheFilter) {
    MenuBarMac* bar = MenuBarMac::instance();
    Form f;
    f.name->setFocus();
    QTest::keyClicks(f.name->editor(), "Anna");
    pasteBy(Road::CtrlV, f.name->editor(), f.name->editor(), " Berg");
    f.heard.clear();
    QTest::keyClick(f.name->editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.name->text(), "Anna");
    QTest::keyClick(f.name->editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.name->text(), "Anna Berg");
    f.name->setSelection(0, 5);
    QTest::keyClick(f.name->editor(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.name->text(), "Berg");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Anna ");
    bar->item("EditUndo")->trigger();
    EXPECT_EQ(f.name->text(), "Anna Berg");
    f.name->setSelection(4, 5);
    bar->item("EditClear")->trigger();
    EXPECT_EQ(f.name->text(), "Anna");
    f.name->selectAll();
    QAction* cut = fieldMenuItem(f.name->editor(), "edit-cut");
    ASSERT_NE(cut, nullptr);
    cut->trigger();
    closePopups();
    EXPECT_EQ(f.name->text(), "");
    const QString bs(QChar(8)), del(QChar(127));
    EXPECT_EQ(f.heard, QStringList({bs, bs, bs, bs, del, bs}));

    // Nothing selected, nothing to undo: nothing changes and nothing is heard.
    f.heard.clear();
    f.amount->setFocus();
    QTest::keyClick(f.amount->editor(), Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(f.amount->editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.heard.isEmpty());
}

// An editable box's text takes a paste as its typed keys (its window's handlers hear them), and
// the Edit menu offers its commands while the box has the focus.
TEST(TypedEditTest, AnEditableBoxTakesAPasteAsTypedAndTheEditMenuActsOnIt) {
    MenuBarMac* bar = MenuBarMac::instance();
    QWidget page;
    auto* box = new platform::ComboBox(&page);
    box->setGeometry(10, 10, 200, 24);
    box->addRow("RED");
    box->setText("RED");
    QStringList heard;
    platform::ControlEvents::of(box)->KeyDown = [&heard](const QString& key) {
        // The modifier keys of a shortcut reach the handler too, with no text.
        if (!key.isEmpty())
            heard << key;
        return false;
    };
    // The form wires a box's keys through its relay; here the slot is called as that relay does.
    struct Relay : QObject {
        QWidget* box;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress)
                return platform::ControlEvents::of(box)->dispatchEvent(box, box, e);
            return false;
        }
    } relay;
    relay.box = box;
    box->installEventFilter(&relay);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QApplication::setActiveWindow(&page);
    box->setFocus();
    box->lineEdit()->selectAll();

    QMenu* edit = bar->menu("EditMenu");
    emit edit->aboutToShow();
    EXPECT_TRUE(bar->item("EditPaste")->isEnabled());
    EXPECT_TRUE(bar->item("EditUndo")->isEnabled());
    emit edit->aboutToHide();

    for (const Road road : {Road::CtrlV, Road::FieldMenu, Road::EditMenu}) {
        SCOPED_TRACE(roadName(road));
        heard.clear();
        box->lineEdit()->selectAll();
        pasteBy(road, box, box->lineEdit(), "GRÖN\n");
        EXPECT_EQ(box->currentText(), "GRÖN");
        EXPECT_EQ(heard, QStringList({"G", "R", "Ö", "N"}));
    }
    box->lineEdit()->selectAll();
    pasteBy(Road::CtrlV, box, box->lineEdit(), "Blå");
    heard.clear();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->currentText(), "GRÖN");
    EXPECT_EQ(heard, QStringList({QString(QChar(8))}));
}

} // namespace
