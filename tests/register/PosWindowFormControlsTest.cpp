// The control kinds and the builder the register form is made of: real Qt input on static
// texts, edit fields, image wells and shadow buttons reaching the wired handlers, symbol glyphs,
// page panels, timers, placement from window coordinates and the locks on resize.
#include <QApplication>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

#include "common/ccShadowButton.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/ImageWell.h"
#include "platform/PagePanel.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/SymbolGlyphs.h"
#include "platform/Timer.h"
#include "platform/Window.h"

using namespace platform;
using namespace platform::form;

// Control rows stay laid out as the form tables read.
// clang-format off

namespace {

// Sends one mouse event straight to the widget and returns once it is handled, so a test can check
// the recorded calls right away. The point is local to the widget. A release reports no buttons as
// held, because Qt's buttons() describes the state after the event.
void click(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Delivers a key press only, with no release. Because the event goes directly to the widget, the
// target needs neither keyboard focus nor a visible window. The text is what an editor would
// insert, so it stays empty for keys that type nothing.
void key(QWidget* w, int qtKey, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

// The handlers a small test form wires; each records its call.
struct Handlers {
    // The tests compare the whole list in order, so a missing, extra or misplaced call fails as
    // surely as a wrong argument.
    QStringList calls;
    // Returned by each bool handler. A test flips it to see both what happens when a handler says
    // true and when it says false.
    bool answer = true;
    bool label_MouseDown(int x, int y) {
        calls << QStringLiteral("down %1,%2").arg(x).arg(y);
        return answer;
    }
    void label_MouseUp(int x, int y) { calls << QStringLiteral("up %1,%2").arg(x).arg(y); }
    void label_MouseEnter() { calls << "enter"; }
    void label_MouseExit() { calls << "exit"; }
    bool field_KeyDown(const QString& k) {
        calls << "key " + k;
        return answer;
    }
    void field_TextChange() { calls << "text"; }
    void field_GotFocus() { calls << "got"; }
    void field_LostFocus() { calls << "lost"; }
    // The suffix appears only when the item also carries a picture, so one string shows that both
    // parts of the drop arrived.
    void well_DropObject(DragItem& item, int) {
        calls << "drop " + item.text() + (item.hasPicture() ? " picture" : "");
    }
    bool button_MouseDown(int, int) {
        calls << "button down";
        return answer;
    }
    void button_MouseUp(int, int) { calls << "button up"; }
    void timer_Action() { calls << "action"; }
};

// A window at the design size with a builder on its content area.
class PosWindowFormControlsTest : public ::testing::Test {
  protected:
    // Surface and window get the same 1024 by 750 size, so coordinates in the tests read as design
    // coordinates until a test resizes the surface. The surface is a child of the window and is
    // destroyed with it.
    void SetUp() override {
        window = std::make_unique<Window>();
        surface = new QWidget(window.get());
        surface->setGeometry(0, 0, 1024, 750);
        window->resize(1024, 750);
        builder = new FormBuilder(window.get(), surface);
    }
    // Destroying the window here, before the fixture's own members go, keeps the handlers alive
    // for as long as the controls that were wired to them. The raw surface pointer must not be
    // used after the reset.
    void TearDown() override {
        window->hide();
        window.reset();
    }

    std::unique_ptr<Window> window;
    QWidget* surface = nullptr;
    FormBuilder* builder = nullptr;
    Handlers h;
};

TEST_F(PosWindowFormControlsTest, StaticTextDeliversMouseUpOnlyWhenMouseDownAsksForIt) {
    auto* label =
        builder->add<StaticText>({.name = "label", .left = 100, .top = 50, .width = 80, .height = 20});
    // Handlers are wired with a raw pointer to the fixture's recorder, so it has to outlive the
    // control.
    builder->on<Event::MouseDown>(label, "label_MouseDown", &h, &Handlers::label_MouseDown);
    builder->on<Event::MouseUp>(label, "label_MouseUp", &h, &Handlers::label_MouseUp);
    builder->on<Event::MouseEnter>(label, "label_MouseEnter", &h, &Handlers::label_MouseEnter);
    builder->on<Event::MouseExit>(label, "label_MouseExit", &h, &Handlers::label_MouseExit);
    struct Case {
        bool answer;
        QStringList calls;
    };
    // The answer from mouse down decides whether mouse up follows: with true both calls are
    // recorded, with false the release is sent just the same but leaves no entry. The coordinates
    // are local to the label, so a press at 7,4 arrives as 7,4 and not as 107,54.
    for (const Case& c : {Case{true, {"down 7,4", "up 9,5"}}, Case{false, {"down 7,4"}}}) {
        h.calls.clear();
        h.answer = c.answer;
        click(label, QEvent::MouseButtonPress, {7, 4});
        click(label, QEvent::MouseButtonRelease, {9, 5});
        EXPECT_EQ(h.calls, c.calls) << c.answer;
    }
    h.calls.clear();
    // Enter and leave are sent by hand, so the result does not depend on where the real pointer
    // is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(label->mapToGlobal(QPoint(1, 1))));
    QApplication::sendEvent(label, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_EQ(h.calls, (QStringList{"enter", "exit"}));
}

TEST_F(PosWindowFormControlsTest, EditFieldKeysArriveAsTheirKeyTextsAndTrueConsumesThem) {
    auto* field =
        builder->add<EditField>({.name = "field", .left = 10, .top = 10, .width = 200, .height = 22});
    builder->on<Event::KeyDown>(field, "field_KeyDown", &h, &Handlers::field_KeyDown);
    struct Case {
        int qtKey;
        QString typed;
        QString keyText;
    };
    // Return and Enter carry the same typed text but must give 13 and 3, so the key code has to
    // decide and not the text. The arrows type nothing and still arrive as 28 to 31, while an
    // ordinary letter arrives as itself.
    const std::vector<Case> cases = {
        {Qt::Key_Return, "\r", QString(QChar(13))},   {Qt::Key_Enter, "\r", QString(QChar(3))},
        {Qt::Key_Escape, "\x1b", QString(QChar(27))}, {Qt::Key_Backspace, "\b", QString(QChar(8))},
        {Qt::Key_Left, "", QString(QChar(28))},       {Qt::Key_Right, "", QString(QChar(29))},
        {Qt::Key_Up, "", QString(QChar(30))},         {Qt::Key_Down, "", QString(QChar(31))},
        {Qt::Key_Delete, "", QString(QChar(127))},    {Qt::Key_A, "a", "a"}};
    for (const Case& c : cases) {
        h.calls.clear();
        // Keys go to the inner editor widget, which is where Qt would deliver them, rather than to
        // the field around it.
        key(field->editor(), c.qtKey, c.typed);
        EXPECT_EQ(h.calls, QStringList{"key " + c.keyText}) << c.qtKey;
    }
    // Starts from an empty field so the two presses of B can be told apart: answering true
    // swallows the key and the text stays empty, answering false lets the editor insert it.
    field->setText("");
    h.answer = true;
    key(field->editor(), Qt::Key_B, "b");
    EXPECT_EQ(field->text(), "");
    h.answer = false;
    key(field->editor(), Qt::Key_B, "b");
    EXPECT_EQ(field->text(), "b");
}

TEST_F(PosWindowFormControlsTest, EditFieldRaisesTextChangeAndFocusAndKeepsItsDesignerLimits) {
    auto* field = builder->add<EditField>({.name = "field", .left = 10, .top = 10, .width = 200, .height = 22,
                                           .flags = Password | Border | FocusRing, .limit = 16});
    builder->on<Event::TextChange>(field, "field_TextChange", &h, &Handlers::field_TextChange);
    builder->on<Event::GotFocus>(field, "field_GotFocus", &h, &Handlers::field_GotFocus);
    builder->on<Event::LostFocus>(field, "field_LostFocus", &h, &Handlers::field_LostFocus);
    // Twenty characters are cut to the first sixteen by the limit, which applies to text set from
    // code as well as to typing. The list checked below holds a single "text", so the cut must not
    // raise a second change.
    field->setText("12345678901234567890");
    EXPECT_EQ(field->text(), "1234567890123456");
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(field->editor(), &in);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(field->editor(), &out);
    EXPECT_EQ(h.calls, (QStringList{"text", "got", "lost"}));

    auto* note = builder->add<EditField>({.name = "note", .left = 10, .top = 40, .width = 200, .height = 60,
                                          .flags = Multiline | ScrollBar | ReadOnly});
    // Read-only does not stop code from setting the text. The carriage return comes back as a line
    // feed and counts as one character, so selecting everything gives 3 + 1 + 3 = 7.
    note->setText("one\rtwo");
    EXPECT_TRUE(note->multiline());
    EXPECT_TRUE(note->readOnly());
    EXPECT_EQ(note->text(), "one\ntwo");
    note->selectAll();
    EXPECT_EQ(note->selLength(), 7);
}

TEST_F(PosWindowFormControlsTest, SymbolFontCharactersDrawAsUnicodeWhileTheStoredTextStays) {
    struct Case {
        const char* font;
        QString stored;
        QString drawn;
    };
    // Replacement works per character: "3x" in a symbol font changes the 3 and passes the x
    // through. The Arial and System rows use the same digits to show that the font, not the
    // character, triggers it.
    const std::vector<Case> cases = {{"Webdings", "3", QString(QChar(0x25C0))},
                                     {"Webdings", "4", QString(QChar(0x25B6))},
                                     {"Webdings", "5", QString(QChar(0x25B2))},
                                     {"Webdings", "6", QString(QChar(0x25BC))},
                                     {"Wingdings", ";", QString(QChar(0x25A4))},
                                     {"Wingdings 2", "-", QString(QChar(0x2630))},
                                     {"Webdings", "3x", QString(QChar(0x25C0)) + "x"},
                                     {"Arial", "3", "3"},
                                     {"System", "6", "6"}};
    auto* label = builder->add<StaticText>({.name = "glyph", .width = 20, .height = 20});
    for (const Case& c : cases) {
        label->setTextFont(c.font);
        label->setText(c.stored);
        // The stored text must survive the drawing substitution, so code reading it back sees what
        // was set.
        EXPECT_EQ(label->text(), c.stored) << c.font;
        EXPECT_EQ(label->displayText(), c.drawn) << c.font << " " << c.stored.toStdString();
        // Whether a font counts as a symbol font is derived from the row itself, so a new symbol
        // font row needs at least one character that is drawn differently, or this check fails.
        EXPECT_EQ(SymbolGlyphs::isSymbolFont(c.font), c.drawn != c.stored) << c.font;
    }
}

TEST_F(PosWindowFormControlsTest, ImageWellTakesDropsOnlyWhenADropHandlerIsWired) {
    auto* well =
        builder->add<ImageWell>({.name = "well", .left = 10, .top = 10, .width = 130, .height = 130});
    EXPECT_FALSE(well->acceptDrops());
    // Wiring the drop handler is what turns drops on; the control refuses them before this.
    builder->on<Event::DropObject>(well, "well_DropObject", &h, &Handlers::well_DropObject);
    EXPECT_TRUE(well->acceptDrops());
    // The drag events keep only a pointer to this data, so it must live until both have been
    // delivered.
    QMimeData mime;
    mime.setText("PROD");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    mime.setImageData(picture);
    // A drop reaches the control that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(20, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(well, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(well, &drop);
    EXPECT_EQ(h.calls, QStringList{"drop PROD picture"});
}

TEST_F(PosWindowFormControlsTest, ShadowButtonPressAndReleaseReachTheWiredHandlers) {
    auto* button =
        builder->add<ccShadowButton>({.name = "button", .left = 10, .top = 10, .width = 87, .height = 45});
    builder->on<Event::MouseDown>(button, "button_MouseDown", &h, &Handlers::button_MouseDown);
    builder->on<Event::MouseUp>(button, "button_MouseUp", &h, &Handlers::button_MouseUp);
    // Only the true answer is exercised here, as the recorder starts with it, so the release is
    // expected to reach its handler.
    click(button, QEvent::MouseButtonPress, {20, 20});
    click(button, QEvent::MouseButtonRelease, {20, 20});
    EXPECT_EQ(h.calls, (QStringList{"button down", "button up"}));
    // Without a focus policy, clicking the button leaves keyboard focus in the field where the
    // user was typing.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST_F(PosWindowFormControlsTest, TimerActionRunsOnCallAndASingleTimerTurnsItselfOff) {
    auto* timer = builder->add<Timer>({.name = "timer"});
    builder->on<Event::Action>(timer, "timer_Action", &h, &Handlers::timer_Action);
    struct Case {
        int mode;
        int modeAfter;
    };
    // A repeating timer keeps its mode after the action, while a single one drops to off and stops
    // running.
    for (const Case& c :
         {Case{Timer::ModeMultiple, Timer::ModeMultiple}, Case{Timer::ModeSingle, Timer::ModeOff}}) {
        h.calls.clear();
        timer->setPeriod(800);
        timer->setMode(c.mode);
        EXPECT_TRUE(timer->running());
        // The action is run directly, so the test neither waits for the period nor needs an event
        // loop.
        timer->runAction();
        EXPECT_EQ(h.calls, QStringList{"action"});
        EXPECT_EQ(timer->mode(), c.modeAfter);
        EXPECT_EQ(timer->running(), c.modeAfter != Timer::ModeOff);
    }
    timer->setMode(Timer::ModeOff);
    EXPECT_FALSE(timer->running());
}

TEST_F(PosWindowFormControlsTest, ControlsOnPagesShowOnlyWithTheirPageAndIgnoreValuesOutsideIt) {
    auto* panel =
        builder->add<PagePanel>({.name = "panel", .left = 500, .top = 80, .width = 500, .height = 600});
    // Three pages give the panel the values 0 to 2, while a control's page number counts from 1:
    // page 1 shows at value 0 and page 3 at value 2.
    panel->setPageCount(3);
    auto* first = builder->add<RoundRectangle>(
        {.name = "first", .parent = "panel", .page = 1, .left = 505, .top = 85, .width = 100, .height = 100});
    // Positions are given in window coordinates even for nested controls. The builder turns them
    // into parent coordinates: 510 - 505 and 90 - 85 put this one at 5,5 inside its parent.
    auto* inner = builder->add<StaticText>(
        {.name = "inner", .parent = "first", .page = 1, .left = 510, .top = 90, .width = 50, .height = 20});
    auto* third = builder->add<StaticText>(
        {.name = "third", .parent = "panel", .page = 3, .left = 520, .top = 100, .width = 50, .height = 20});
    // Qt reports a child as visible only when its ancestors are shown, so the visibility checks
    // below need the window up.
    window->show();
    EXPECT_EQ(builder->windowRect(inner), QRect(510, 90, 50, 20));
    EXPECT_EQ(inner->geometry(), QRect(5, 5, 50, 20));
    EXPECT_EQ(builder->logicalParent(first), panel);
    EXPECT_EQ(builder->logicalParent(inner), first);
    EXPECT_EQ(builder->designerPage(inner), 1);
    EXPECT_EQ(builder->designerPage(third), 3);
    struct Case {
        int asked, value;
        bool firstShown, thirdShown;
    };
    // Order matters, since each row starts from the value the last one left. Asking for 7 and then
    // -1 must leave 2; the -1 row shows that the value is ignored, as clamping would give 0. Value
    // 1 selects page 2, which has no controls, so both are hidden.
    for (const Case& c : {Case{2, 2, false, true}, Case{7, 2, false, true}, Case{-1, 2, false, true},
                          Case{0, 0, true, false}, Case{1, 1, false, false}}) {
        panel->setValue(c.asked);
        EXPECT_EQ(panel->value(), c.value) << c.asked;
        EXPECT_EQ(inner->isVisible(), c.firstShown) << c.asked;
        EXPECT_EQ(third->isVisible(), c.thirdShown) << c.asked;
    }
}

TEST_F(PosWindowFormControlsTest, LockedEdgesFollowTheirParentsEdgesOnResize) {
    // Locked on both left and right, a control stretches instead of moving: the bar grows from
    // 1024 to 1324 while its height stays 65.
    builder->add<RectangleShape>({.name = "bar", .left = 0, .top = -1, .width = 1024, .height = 65,
                                  .locks = LockLeft | LockTop | LockRight});
    builder->add<ccShadowButton>({.name = "logout", .parent = "bar", .left = 918, .top = 10, .width = 87,
                                  .height = 45, .locks = LockTop | LockRight});
    builder->add<ccShadowButton>({.name = "product", .parent = "bar", .left = 18, .top = 10, .width = 87,
                                  .height = 45, .locks = LockLeft | LockTop});
    // The right lock alone shifts the panel by the added 300, from 504 to 804. Top and bottom
    // together stretch its height by 150, from 663 to 813.
    builder->add<PagePanel>({.name = "panel", .left = 504, .top = 83, .width = 512, .height = 663,
                             .locks = LockTop | LockRight | LockBottom});
    // With neither horizontal lock, the frame keeps its offset inside the panel and is carried
    // along with it, from 505 to 805. Its height follows the panel's, 643 + 150 = 793.
    builder->add<RoundRectangle>({.name = "frame", .parent = "panel", .page = 1, .left = 505, .top = 85,
                                  .width = 505, .height = 643, .locks = LockTop | LockBottom});
    // Tests locks through two levels of parents: the frame's lower edge drops by 150, taking the
    // top from 431 to 581, and the panel's shift moves the left from 584 to 884.
    builder->add<StaticText>({.name = "note", .parent = "frame", .page = 1, .left = 584, .top = 431,
                              .width = 347, .height = 207, .locks = LockBottom});
    builder->add<StaticText>({.name = "drawer", .left = 29, .top = 724, .width = 19, .height = 20,
                              .locks = LockLeft | LockBottom});
    // Has no locks and lies outside the surface both before and after the resize, yet must keep
    // its place.
    builder->add<StaticText>({.name = "free", .left = 1265, .top = 1194, .width = 146, .height = 29});
    int resized = 0;
    builder->afterResize = [&resized] { ++resized; };
    window->show();
    // Clears whatever showing the window may have counted, so the check below sees only the resize
    // that follows.
    resized = 0;
    surface->resize(1324, 900);
    // The callback runs once for the whole layout, not once per control.
    EXPECT_EQ(resized, 1);
    struct Case {
        const char* name;
        QRect place;
    };
    for (const Case& c : {Case{"bar", {0, -1, 1324, 65}}, Case{"logout", {1218, 10, 87, 45}},
                          Case{"product", {18, 10, 87, 45}}, Case{"panel", {804, 83, 512, 813}},
                          Case{"frame", {805, 85, 505, 793}}, Case{"note", {884, 581, 347, 207}},
                          Case{"drawer", {29, 874, 19, 20}}, Case{"free", {1265, 1194, 146, 29}}}) {
        EXPECT_EQ(builder->windowRect(window->controlWidget(c.name)), c.place) << c.name;
    }
    // Returning to the design size must restore the exact design positions, so repeated resizes
    // may not build up drift.
    surface->resize(1024, 750);
    EXPECT_EQ(builder->windowRect(window->controlWidget("note")), QRect(584, 431, 347, 207));
    EXPECT_EQ(builder->windowRect(window->controlWidget("logout")), QRect(918, 10, 87, 45));
}

} // namespace
// clang-format on
