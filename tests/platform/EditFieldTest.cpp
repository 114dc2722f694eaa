// Tests of the edit field's look (the colours and border a form gives it reach its editor
// however the field is first drawn; a disabled field looks disabled) and of how its key filter
// and click handlers meet the editing keys and the selection a click makes.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include "platform/EditField.h"
#include "platform/MessageBox.h"

using platform::EditField;

namespace {

// The colour at the right end of the field's middle line, where no text is drawn.
QColor background(EditField* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(image.width() - 6, image.height() / 2);
}

// Fields set up while their page is hidden, as a form builds them: each is drawn with its
// colour when grabbed into an image without being shown, or when its page shows, and takes a
// colour set after that at once.
TEST(EditFieldTest, ColoursSetBeforeTheFieldShowsAreDrawnWhenShownOrGrabbed) {
    QWidget page;
    page.resize(300, 260);
    const QColor amber("#FFE0A0"), blue("#A0E0FF");
    const struct {
        bool multiline;
        bool grabbedFirst;
    } cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    std::vector<EditField*> fields;
    for (const auto& c : cases) {
        auto* field = new EditField(&page);
        field->setGeometry(10, 10 + 60 * static_cast<int>(fields.size()), 200, 40);
        field->setVisible(true);
        if (c.multiline)
            field->setMultiline(true);
        field->setBorder(false);
        field->setBackColor(amber);
        field->setText(c.multiline ? "Åsa Öberg\nΓιώργος" : "Élodie Brûlé");
        fields.push_back(field);
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (cases[i].grabbedFirst) {
            EXPECT_EQ(background(fields[i]), amber) << "grabbed unshown, case " << i;
        }
    }
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(background(fields[i]), amber) << "shown, case " << i;
        fields[i]->setBackColor(blue);
        EXPECT_EQ(background(fields[i]), blue) << "changed when shown, case " << i;
    }
    page.close();
}

// A number field as the windows make them: its filter takes digits only, and a click or the
// focus selects its whole text.
struct NumberFields {
    QWidget page;
    EditField* first;
    EditField* amount;
    int refused = 0;
    int heard = 0;
    NumberFields() {
        page.resize(300, 120);
        first = new EditField(&page);
        first->setGeometry(10, 10, 200, 24);
        amount = new EditField(&page);
        amount->setGeometry(10, 50, 200, 24);
        amount->KeyDown = [this](const QString& key) {
            const QChar c = key.isEmpty() ? QChar() : key[0];
            if (c.unicode() == 8 || c.unicode() == 127)
                ++heard;
            const bool takes = c.isDigit() || c.unicode() == 9;
            refused += takes || c.unicode() == 8 || c.unicode() == 127 ? 0 : 1;
            return !takes; // refuses Backspace and Delete too: the field performs them anyway
        };
        amount->GotFocus = [this] { amount->selectAll(); };
        amount->MouseDown = [this](int, int) {
            amount->selectAll();
            return false;
        };
        amount->setText("35");
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        first->setFocus();
    }
    QWidget* editor() const { return amount->editor(); }
};

// Each way a user retypes a number leaves the typed number, not one appended to the old.
TEST(EditFieldTest, RetypingANumberReplacesIt) {
    const struct {
        const char* way;
        std::function<void(NumberFields&)> select;
    } ways[] = {
        {"click", [](NumberFields& f) { QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12)); }},
        {"click, Ctrl+A",
         [](NumberFields& f) {
             QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
             QTest::keyClick(f.editor(), Qt::Key_End);
             QTest::keyClick(f.editor(), Qt::Key_A, Qt::ControlModifier);
         }},
        {"second click, Ctrl+A",
         [](NumberFields& f) {
             f.amount->setFocus();
             QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
             QTest::keyClick(f.editor(), Qt::Key_A, Qt::ControlModifier);
         }},
        {"double-click", [](NumberFields& f) { QTest::mouseDClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12)); }},
        {"Tab", [](NumberFields& f) { QTest::keyClick(f.first->editor(), Qt::Key_Tab); }},
        {"End, Shift+Home",
         [](NumberFields& f) {
             f.amount->setFocus();
             QTest::keyClick(f.editor(), Qt::Key_End);
             QTest::keyClick(f.editor(), Qt::Key_Home, Qt::ShiftModifier);
         }},
        {"End, Backspace twice",
         [](NumberFields& f) {
             f.amount->setFocus();
             QTest::keyClick(f.editor(), Qt::Key_End);
             QTest::keyClick(f.editor(), Qt::Key_Backspace);
             QTest::keyClick(f.editor(), Qt::Key_Backspace);
         }},
        {"Home, Delete twice",
         [](NumberFields& f) {
             f.amount->setFocus();
             QTest::keyClick(f.editor(), Qt::Key_Home);
             QTest::keyClick(f.editor(), Qt::Key_Delete);
             QTest::keyClick(f.editor(), Qt::Key_Delete);
         }},
    };
    for (const auto& w : ways) {
        NumberFields f;
        w.select(f);
        QTest::keyClicks(f.editor(), "7");
        EXPECT_EQ(f.amount->text(), "7") << w.way;
        EXPECT_EQ(f.refused, 0) << w.way;
    }
}

// A double-click selects a whole number, thousands marks and decimals included, where no handler
// selects: typing then replaces the number, not a part of it; in a text it selects a word.
TEST(EditFieldTest, ADoubleClickSelectsAWholeNumber) {
    const struct {
        const char* text;
        const char* selected;
    } cases[] = {{"1,999.00", "1,999.00"}, {"$ 12 345,50", "$ 12 345,50"}, {"-7.5%", "-7.5%"}, {"Åsa 12", "Åsa"}};
    for (const auto& c : cases) {
        QWidget page;
        auto* field = new EditField(&page);
        field->setGeometry(10, 10, 200, 24);
        field->setText(c.text);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QTest::mouseDClick(field->editor(), Qt::LeftButton, {}, QPoint(8, 12));
        EXPECT_EQ(field->selText(), c.selected) << c.text;
    }
}

// Where the field's handler takes every press (so that a click keeps the selection the focus
// made), a single click on the focused field leaves the caret alone and a double click still
// selects the whole number: the digits typed next replace it.
TEST(EditFieldTest, ADoubleClickSelectsTheNumberWhereTheHandlerTakesEveryPress) {
    NumberFields f;
    f.amount->MouseDown = [](int, int) { return true; };
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
    ASSERT_TRUE(f.editor()->hasFocus());
    EXPECT_EQ(f.amount->selText(), "35");
    QTest::keyClicks(f.editor(), "35");
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(f.amount->selLength(), 0);
    EXPECT_EQ(f.amount->selStart(), 2);
    QTest::mouseDClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
    QTest::keyClicks(f.editor(), "7");
    EXPECT_EQ(f.amount->text(), "7");
}

// What a field's mask, character filter or length refuses is refused with a beep, typed or
// pasted (a paste whole); what it takes makes no sound.
TEST(EditFieldTest, WhatTheMaskOrFilterRefusesBeeps) {
    const auto severalLines = [](EditField* e) {
        e->setMultiline(true);
        e->setLimitText(4);
    };
    const struct {
        const char* what;
        std::function<void(EditField*)> setUp;
        const char* typed;
        const char* pasted;
        const char* text;
        int beeps;
    } cases[] = {
        {"mask, letter typed", [](EditField* e) { e->setMask("###"); }, "1a2", "", "12", 1},
        {"mask, fourth digit", [](EditField* e) { e->setMask("###"); }, "1234", "", "123", 1},
        {"filter, comma typed",
         [](EditField* e) { e->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,3}"), e)); },
         "2,5", "", "25", 1},
        {"filter, minus pasted",
         [](EditField* e) { e->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,3}"), e)); },
         "", "-10", "", 1},
        {"length, pasted past it", [](EditField* e) { e->setLimitText(4); }, "", "ABCDEF", "", 1},
        {"length, typed within it", [](EditField* e) { e->setLimitText(4); }, "Åsa", "", "Åsa", 0},
        {"several lines, typed past the length", severalLines, "Åsa Berg", "", "Åsa", 0},
        {"several lines, pasted past the length", severalLines, "", "AB\nCDEF", "", 1},
        {"several lines, pasted within the length", severalLines, "", "AB\nC", "AB\nC", 0},
    };
    platform::MessageBoxSeam::activate();
    for (const auto& c : cases) {
        QWidget page;
        auto* field = new EditField(&page);
        field->setGeometry(10, 10, 200, 24);
        c.setUp(field);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        field->setFocus();
        const int beeps = platform::MessageBoxSeam::beeps();
        if (*c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            QTest::keyClick(field->editor(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(field->editor(), QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(field->text().remove(' '), QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(platform::MessageBoxSeam::beeps() - beeps, c.beeps) << c.what;
    }
    platform::MessageBoxSeam::deactivate();
}

// Copy, cut, paste and undo are the field's, however few characters its filter takes; a cut, an
// undo, Backspace and Delete are heard by the filter but never refused by it.
TEST(EditFieldTest, EditingKeysPassTheKeyFilter) {
    NumberFields f;
    f.amount->setFocus();
    QTest::keyClick(f.editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.editor(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.amount->text(), "");
    QTest::keyClick(f.editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f.editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.amount->text(), "3535");
    QTest::keyClick(f.editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.amount->text(), "35");
    QTest::keyClick(f.editor(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(f.editor(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(f.editor(), Qt::Key_Backspace);
    EXPECT_EQ(f.amount->text(), "3");
    EXPECT_EQ(f.heard, 3);
    EXPECT_EQ(f.refused, 0);
    QTest::keyClicks(f.editor(), "x");
    EXPECT_EQ(f.refused, 1);
    EXPECT_EQ(f.amount->text(), "3");
}

// A disabled field looks disabled and takes no click: no selection, no MouseDown; its window
// hears of the press, or it beeps.
TEST(EditFieldTest, ADisabledFieldLooksDisabledAndAClickSelectsNothing) {
    NumberFields f;
    const QColor enabledBack = background(f.amount);
    int pressesHeard = 0, mouseDowns = 0;
    f.amount->DisabledPress = [&] { ++pressesHeard; };
    f.amount->MouseDown = [&](int, int) {
        ++mouseDowns;
        f.amount->selectAll();
        return false;
    };
    f.amount->selectAll();
    f.amount->setEnabled(false);
    EXPECT_EQ(f.amount->selLength(), 0);
    EXPECT_NE(background(f.amount), enabledBack);
    // A double click reaches a widget as a press, a release and Qt's double-click event: one
    // gesture, heard once, at its press.
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(pressesHeard, 1);
    QTest::mouseDClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(f.amount->selLength(), 0);
    EXPECT_EQ(mouseDowns, 0);
    EXPECT_EQ(pressesHeard, 1);
    // Where the window has nothing to say, the press beeps: once a click, once a double click.
    f.amount->DisabledPress = nullptr;
    platform::MessageBoxSeam::activate();
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
    QTest::mouseDClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 1);
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), 2) << "the next click is a gesture of its own";
    platform::MessageBoxSeam::deactivate();
    f.amount->setEnabled(true);
    EXPECT_EQ(background(f.amount), enabledBack);
}

// A note page emptied for the next sale: typed and deleted by keys, it still has the old text to
// undo, and emptying it clears that too, so no undo brings the old sale's note back.
TEST(EditFieldTest, EmptyingAPageClearsWhatItCouldUndo) {
    QWidget window;
    auto* memo = new EditField(&window);
    memo->setGeometry(0, 0, 200, 60);
    memo->setMultiline(true);
    window.show();
    memo->setFocus();
    QWidget* editor = memo->findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Gåva till Åsa");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    ASSERT_EQ(memo->text(), "");
    memo->setText(QString());
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->text(), "");

    memo->setText("Gift wrap");
    memo->setText(QString());
    EXPECT_EQ(memo->text(), "");
    memo->setText(QString());
    EXPECT_EQ(memo->text(), "") << "an empty page emptied again stays empty";
}

// Select all takes the whole text from wherever the keys left the cursor and the selection,
// the whole text already selected backwards included, so that the next key replaces it all.
TEST(EditFieldTest, SelectingAllTakesTheWholeTextFromAnySelection) {
    const struct {
        const char* way;
        std::function<void(QWidget*)> keys;
    } ways[] = {
        {"cursor at the end", [](QWidget* e) { QTest::keyClick(e, Qt::Key_End); }},
        {"cursor at the start", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Home); }},
        {"part selected",
         [](QWidget* e) {
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
             QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
         }},
        {"all selected backwards",
         [](QWidget* e) {
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClick(e, Qt::Key_Home, Qt::ShiftModifier);
         }},
        {"all selected", [](QWidget* e) { QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier); }},
    };
    for (const auto& w : ways) {
        QWidget window;
        auto* search = new EditField(&window);
        search->setGeometry(0, 0, 240, 24);
        search->setText("Söka här: 7 × 1,99 €");
        window.show();
        search->setFocus();
        w.keys(search->editor());
        search->selectAll();
        EXPECT_EQ(search->selStart(), 0) << w.way;
        EXPECT_EQ(search->selLength(), search->text().size()) << w.way;
        QTest::keyClicks(search->editor(), "7");
        EXPECT_EQ(search->text(), "7") << w.way;
    }
}

} // namespace

// A field of several lines typed past its length keeps what fits, its window hears each key's
// change once, and an undo never brings back what was cut.
TEST(EditFieldTest, ANoteTypedPastItsLengthKeepsWhatFits) {
    QWidget page;
    auto* note = new EditField(&page);
    note->setGeometry(10, 10, 200, 80);
    note->setMultiline(true);
    note->setLimitText(4);
    int changes = 0;
    note->TextChange = [&changes] { ++changes; };
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    note->setFocus();
    QTest::keyClicks(note->editor(), "Åsa Berg");
    EXPECT_EQ(note->text(), "Åsa ");
    EXPECT_EQ(changes, 8);
    QTest::keyClick(note->editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(note->text(), "Åsa ");
}
