// Tests of the pop-up menu and combo box as form controls: Change on a change of row only, and
// key and focus events reaching the wired handlers.
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

#include "FormWindow.h"
#include "platform/ComboBox.h"

// Form rows read as the form tables do, one control per call.
// clang-format off

using namespace platform;

namespace {

struct Recorder {
    QStringList calls;
    void change() { calls << "Change"; }
    bool keyDown(const QString& key) {
        calls << "KeyDown " + key;
        return key == "x";
    }
};

TEST(PopupMenuTest, ChangeRunsOnlyWhenTheRowChangesAndKeysReachKeyDown) {
    platform_test::FormWindow w;
    auto* menu =
        w.form->add<PopupMenu>({.name = "PopupMonth", .left = 10, .top = 10, .width = 120, .height = 22});
    auto* combo = w.form->add<ComboBox>(
        {.name = "cbPOInfoSupplier", .left = 10, .top = 40, .width = 120, .height = 22});
    Recorder r;
    w.form->on<Event::Change>(menu, "PopupMonth_Change", &r, &Recorder::change);
    w.form->on<Event::KeyDown>(combo, "cbPOInfoSupplier_KeyDown", &r, &Recorder::keyDown);
    for (const char* m : {"January", "February"}) {
        menu->addRow(m);
        combo->addRow(m);
    }
    r.calls.clear(); // the first row added became the selected one
    w.showReady();

    menu->setListIndex(1);
    menu->setListIndex(1);
    EXPECT_EQ(QStringList{"Change"}, r.calls);

    combo->setFocus();
    combo->setText(QString());
    QTest::keyClicks(combo->lineEdit(), "ax");
    EXPECT_EQ(QStringList({"Change", "KeyDown a", "KeyDown x"}), r.calls);
    EXPECT_EQ("a", combo->currentText()) << "a consumed key is not typed";
    w.close();
}

TEST(PopupMenuTest, ComboBoxCompletesTypedTextOnlyWithAutoComplete) {
    platform_test::FormWindow w;
    auto* plain = w.form->add<ComboBox>(
        {.name = "cbMatrixTemplate", .left = 10, .top = 10, .width = 120, .height = 22});
    auto* completing = w.form->add<ComboBox>({.name = "cbCompleting", .left = 10, .top = 40, .width = 120,
                                              .height = 22, .flags = form::AutoComplete});
    // Turned off and on again, and only off, after the form made them.
    auto* toggled = w.form->add<ComboBox>({.name = "cbToggled", .left = 10, .top = 70, .width = 120,
                                           .height = 22, .flags = form::AutoComplete});
    toggled->setAutoComplete(false);
    toggled->setAutoComplete(true);
    auto* switchedOff = w.form->add<ComboBox>({.name = "cbSwitchedOff", .left = 10, .top = 100, .width = 120,
                                               .height = 22, .flags = form::AutoComplete});
    switchedOff->setAutoComplete(false);
    // Given another model for its rows while completion was off.
    auto* remodelled = w.form->add<ComboBox>({.name = "cbRemodelled", .left = 10, .top = 130, .width = 120,
                                              .height = 22, .flags = form::AutoComplete});
    remodelled->setAutoComplete(false);
    remodelled->setModel(new QStringListModel(remodelled));
    remodelled->setAutoComplete(true);
    const struct {
        ComboBox* combo;
        const char* typed;
        QString expected; // in small letters
    } cases[] = {
        {plain, "sh", "sh"},
        {completing, "sh", "shirts"},
        {completing, "SMÖ", "smörgåsbord"},
        {toggled, "smö", "smörgåsbord"},
        {switchedOff, "sh", "sh"},
        {remodelled, "smö", "smörgåsbord"},
    };
    for (ComboBox* c : {plain, completing, toggled, switchedOff, remodelled}) {
        c->addRow("Shirts");
        c->addRow("Smörgåsbord");
        c->setText(QString());
    }
    w.showReady();
    for (const auto& c : cases) {
        c.combo->setText(QString());
        c.combo->setFocus();
        // Key events with their text, as a keyboard sends letters outside A-Z.
        for (const QChar ch : QString::fromUtf8(c.typed)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(c.combo->lineEdit(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(c.combo->lineEdit(), &release);
        }
        EXPECT_EQ(c.expected, c.combo->currentText().toLower()) << c.combo->objectName().toStdString() << " " << c.typed;
        EXPECT_EQ(c.combo->autoComplete(), c.expected != QString::fromUtf8(c.typed).toLower());
    }
    w.close();
}

// F4 opens the cash drawer from every window: a focused pop-up menu or combo box (its text field
// too) does not also drop its list, which would take the next press. Alt+Down still does.
TEST(PopupMenuTest, F4LeavesTheListClosedAndAltDownOpensIt) {
    platform_test::FormWindow w;
    auto* menu = w.form->add<PopupMenu>({.name = "ComboBoxSupplier", .left = 10, .top = 10, .width = 120, .height = 22});
    auto* combo = w.form->add<ComboBox>({.name = "cbPOInfoSupplier", .left = 10, .top = 40, .width = 120, .height = 22});
    for (PopupMenu* m : {menu, static_cast<PopupMenu*>(combo)}) {
        m->addRow("Åkessons Garn");
        m->addRow("Ζέτα");
    }
    w.showReady();
    for (QWidget* target : {static_cast<QWidget*>(menu), static_cast<QWidget*>(combo), static_cast<QWidget*>(combo->lineEdit())}) {
        auto* box = qobject_cast<PopupMenu*>(target) ? qobject_cast<PopupMenu*>(target) : combo;
        box->setFocus();
        QTest::keyClick(target, Qt::Key_F4);
        EXPECT_FALSE(box->view()->isVisible()) << target->metaObject()->className();
        QTest::keyClick(target, Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(box->view()->isVisible()) << target->metaObject()->className();
        box->hidePopup();
    }
    w.close();
}

} // namespace

// clang-format on
