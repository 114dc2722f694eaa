// Opens every window and dialog of the program offscreen: each opens wholly on the register's
// screen, the register states its size limits from its first showing, and no text control cuts
// its text at the design sizes with the fonts the program is installed with.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QWindow>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <functional>

#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "common/ccShadowButton.h"
#include "platform/FullScreen.h"
#include "platform/Modal.h"
#include "platform/StaticText.h"
#include "platform/Window.h"
#include "platform/WindowFrame.h"
#include "products/ProductWindow.h"
#include "products/StockDialogs.h"
#include "products/WindowInputBox.h"
#include "products/WindowPOItem.h"
#include "products/WindowProductCustomizeFieldEditor.h"
#include "products/WindowProductInfoEdit.h"
#include "register/PosWindow.h"
#include "register/StockLineDialog.h"
#include "register/WindowCalendar.h"
#include "register/WindowConfirmation.h"
#include "register/WindowDiscountEdit.h"
#include "register/WindowInvoiceBackDate.h"
#include "register/WindowPassword.h"
#include "register/WindowRefund.h"
#include "reports/WindowReport.h"
#include "setup/WindowCompanySetup.h"
#include "setup/WindowDebug.h"
#include "setup/WindowImport.h"
#include "setup/WindowUser.h"
#include "support/AppFixture.h"

namespace {

namespace Prefs = ModAppProperties;

struct NamedWindow {
    const char* name;
    std::function<QWidget*()> make;
    std::function<void()> destroy;
};

template <class W> NamedWindow one(const char* name) {
    return {name, [] { return static_cast<QWidget*>(W::OneInstance::instance()); },
            [] { W::OneInstance::destroyInstance(); }};
}

// Every window and dialog besides the register, made as the program makes them.
const std::vector<NamedWindow>& windows() {
    static const std::vector<NamedWindow> all = {
        {"ProductWindow", [] { return static_cast<QWidget*>(ProductWindow::instance()); },
         [] { ProductWindow::destroyInstance(); }},
        one<WindowCompanySetup>("WindowCompanySetup"),
        one<WindowUser>("WindowUser"),
        one<WindowReport>("WindowReport"),
        one<WindowImport>("WindowImport"),
        one<WindowDebug>("WindowDebug"),
        one<WindowStock>("WindowStock"),
        one<WindowStockVoid>("WindowStockVoid"),
        one<WindowStockAdjust>("WindowStockAdjust"),
        one<WindowPOItemEdit>("WindowPOItemEdit"),
        one<WindowPOItemDelivery>("WindowPOItemDelivery"),
        one<WindowInputBox>("WindowInputBox"),
        one<WindowProductInfoEdit>("WindowProductInfoEdit"),
        one<WindowProductCustomizeFieldEditor>("WindowProductCustomizeFieldEditor"),
        one<WindowStockLinePreparation>("WindowStockLinePreparation"),
        one<WindowStockLineUpdate>("WindowStockLineUpdate"),
        one<WindowRefund>("WindowRefund"),
        one<WindowPassword>("WindowPassword"),
        one<WindowInvoiceBackDate>("WindowInvoiceBackDate"),
        one<Calendar>("Calendar"),
        one<WindowDiscountEdit>("WindowDiscountEdit"),
        one<WindowConfirmation>("WindowConfirmation"),
    };
    return all;
}

QString mnemonicFree(QString text) {
    text.replace(QLatin1String("&&"), QChar(0x1));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// A word-wrapped text fits when no word is wider than the box and its lines fit its height.
bool wrappedFits(const QFontMetrics& fm, const QString& text, int width, int height) {
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        if (fm.horizontalAdvance(word) > width)
            return false;
    return fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height() <= height;
}

// The room a button's text has beside its indicator, or inside its face.
int buttonTextRoom(const QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QStyle* s = b->style();
    if (qobject_cast<const QCheckBox*>(b))
        return b->width() - s->pixelMetric(QStyle::PM_IndicatorWidth, &opt, b) -
               s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, b);
    if (qobject_cast<const QRadioButton*>(b))
        return b->width() - s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, b) -
               s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt, b);
    return s->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
}

// The name of the control a text belongs to: a shadow button's, not its caption's.
QString controlName(const QWidget* w) {
    for (const QWidget* up = w; up; up = up->parentWidget())
        if (qobject_cast<const ccShadowButton*>(up))
            return up->objectName();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Controls on pages not shown yet have not been laid out inside (a shadow button places its
// caption when it gets its size); they get the size events they would get when shown.
void layOutHiddenControls(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->testAttribute(Qt::WA_PendingResizeEvent))
            continue;
        QResizeEvent resize(w->size(), QSize());
        QApplication::sendEvent(w, &resize);
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

// One line per text control under root that cuts its text: its name, text and the widths.
QStringList clippedTexts(QWidget* root) {
    layOutHiddenControls(root);
    QStringList out;
    const auto report = [&](const QWidget* w, const QString& text, int need, int room) {
        out << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(controlName(w), text).arg(need).arg(room);
    };
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (const auto* st = qobject_cast<const platform::StaticText*>(w)) {
            const QString text = st->displayText();
            if (text.trimmed().isEmpty())
                continue;
            const QFontMetrics fm(st->font());
            if (st->multiline()) {
                QString shown = text;
                shown.replace(QChar('\r'), QChar('\n'));
                if (!wrappedFits(fm, shown, st->width(), st->height()))
                    report(w, text, fm.boundingRect(QRect(0, 0, st->width(), 1 << 20), Qt::TextWordWrap, shown).height(),
                           st->height());
            } else if (fm.horizontalAdvance(text) > st->width()) {
                report(w, text, fm.horizontalAdvance(text), st->width());
            }
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.trimmed().isEmpty() || Qt::mightBeRichText(text))
                continue;
            const QFontMetrics fm(label->font());
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                                -label->margin());
            if (label->wordWrap()) {
                if (!wrappedFits(fm, text, room.width(), room.height()))
                    report(w, text, fm.boundingRect(room, Qt::TextWordWrap, text).height(), room.height());
            } else if (fm.horizontalAdvance(text) > room.width()) {
                report(w, text, fm.horizontalAdvance(text), room.width());
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = mnemonicFree(button->text());
            if (text.trimmed().isEmpty() || !button->icon().isNull())
                continue;
            const int need = QFontMetrics(button->font()).horizontalAdvance(text);
            const int room = buttonTextRoom(button);
            if (need > room)
                report(w, text, need, room);
        }
    }
    return out;
}

class WindowWalkTest : public AppFixture {
  protected:
    void SetUp() override {
        platform::ModalSeam::activate();
        AppFixture::SetUp();
    }
    void TearDown() override {
        for (const NamedWindow& w : windows())
            w.destroy();
        AppFixture::TearDown();
        platform::ModalSeam::deactivate();
    }
    PosWindow& pos() { return *PosWindow::instance(); }
    QRect screenArea() { return pos().screen()->availableGeometry(); }
    // Makes the window the active one, as a click on it would.
    static bool activate(QWidget* window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
};

// The forms name Arial, Helvetica and Courier New; the program is installed with the fonts of
// the same metrics, found through fontconfig, and the register's screen is a real one. Where the
// Liberation font lacks the letters of the locale's language (Arabic), fontconfig may choose a
// font that has them: then the font found must have them.
TEST_F(WindowWalkTest, FormFontsAreTheInstalledLiberationFonts) {
    const QString language = QLocale::system().nativeLanguageName();
    const auto hasLanguage = [&](const QFont& font) {
        const QRawFont raw = QRawFont::fromFont(font);
        return std::all_of(language.begin(), language.end(),
                           [&](QChar c) { return !c.isLetter() || raw.supportsCharacter(c); });
    };
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {{"Arial", "Liberation Sans"}, {"Helvetica", "Liberation Sans"}, {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const QString found = QFontInfo(QFont(c.asked)).family();
        if (hasLanguage(QFont(c.found)))
            EXPECT_EQ(found, c.found);
        else
            EXPECT_TRUE(found == c.found || hasLanguage(QFont(found))) << found.toStdString();
    }
    EXPECT_EQ(screenArea().size(), QSize(1920, 1080)) << "the tests run on the display the program is used on";
}

TEST_F(WindowWalkTest, EveryTextControlShowsItsWholeText) {
    pos().show();
    QStringList clipped = clippedTexts(&pos());
    for (const NamedWindow& named : windows()) {
        QWidget* w = named.make();
        w->show();
        QApplication::processEvents();
        for (const QString& line : clippedTexts(w))
            clipped << QStringLiteral("%1: %2").arg(named.name, line);
        w->hide();
    }
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
}

// Wherever the register stands, a window opens wholly inside the register's screen: centred
// over the register, or where its own code put it, moved in as far as needed.
TEST_F(WindowWalkTest, EveryWindowOpensWhollyOnTheRegistersScreen) {
    pos().show();
    const QRect area = screenArea();
    const QPoint registerPlaces[] = {area.topLeft(), area.bottomRight() - QPoint(300, 200),
                                     area.topLeft() + QPoint(area.width() / 3, area.height() / 3)};
    for (const QPoint& at : registerPlaces) {
        pos().move(at);
        for (const bool placedByCode : {false, true}) {
            for (const NamedWindow& named : windows()) {
                QWidget* w = named.make();
                w->hide();
                if (placedByCode)
                    w->move(area.bottomRight() - QPoint(20, 20));
                w->show();
                // What the window does on its first showing (a menu bar of its own) has settled.
                QApplication::processEvents();
                const QRect frame = w->frameGeometry();
                const std::string where = std::string(named.name) + (placedByCode ? " placed by code" : " centred") +
                                          " with the register at " + std::to_string(at.x()) + "," +
                                          std::to_string(at.y());
                EXPECT_TRUE(area.contains(frame)) << where;
                QRect centred(QPoint(), frame.size());
                centred.moveCenter(pos().frameGeometry().center());
                if (!placedByCode && area.contains(centred)) {
                    EXPECT_LE((frame.center() - centred.center()).manhattanLength(), 2) << where;
                }
                w->hide();
                named.destroy();
            }
        }
    }
}

// As the program starts: the register is shown, then the settings are loaded (with the
// screen mode) and the register opens.
TEST_F(WindowWalkTest, RegisterStatesItsSizeLimitsFromItsFirstShowing) {
    pos().show();
    app().loadVariables();
    pos().Event_Open();
    ASSERT_NE(pos().windowHandle(), nullptr);
    const QWidget* menu = pos().menuWidget();
    const int bar = menu && !menu->isHidden() ? menu->sizeHint().height() : 0;
    EXPECT_EQ(pos().windowHandle()->minimumSize(), QSize(1024, 750 + bar));
    EXPECT_EQ(pos().windowHandle()->maximumSize(), QSize(1920, 1200 + bar));
}

// The menu bar stands above the content and never takes its height from it: every control of
// every window shows whole below the bar, and a window of fixed size keeps the same content
// whether its bar shows or not.
TEST_F(WindowWalkTest, EveryWindowKeepsItsWholeContentBelowItsMenuBar) {
    pos().show();
    std::vector<std::pair<std::string, QWidget*>> all{{"PosWindow", &pos()}};
    for (const NamedWindow& named : windows())
        all.push_back({named.name, named.make()});
    int withBar = 0;
    for (auto& [name, w] : all) {
        auto* window = qobject_cast<platform::Window*>(w);
        ASSERT_NE(window, nullptr) << name;
        window->show();
        QApplication::processEvents();
        const QWidget* bar = window->menuWidget();
        const QWidget* content = window->centralWidget();
        ASSERT_NE(content, nullptr) << name;
        const QRect shown(content->mapTo(window, QPoint()), content->size());
        if (bar && bar->isVisible() && bar->height() > 0) {
            ++withBar;
            EXPECT_GT(shown.top(), bar->geometry().bottom()) << name;
        }
        EXPECT_TRUE(window->rect().contains(shown)) << name;
        for (const QString& key : window->controlOrder()) {
            const QWidget* control = window->controlWidget(key);
            if (!control || !control->isVisibleTo(window) || !content->isAncestorOf(control) ||
                control->size().isEmpty())
                continue;
            // A form may put a control one point past an edge, to hide its border there.
            const QRect place(control->mapTo(window, QPoint()), control->size());
            EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(place))
                << name << " " << key.toStdString() << " at " << place.y() << "+" << place.height() << " in "
                << shown.y() << "+" << shown.height();
        }
        if (bar && window->minimumSize() == window->maximumSize()) {
            const QSize withIt = content->size();
            platform::setMenuBarVisible(window, bar->isHidden());
            QApplication::processEvents();
            EXPECT_EQ(content->size(), withIt) << name << ": the bar shown or hidden";
            EXPECT_EQ(window->height(), content->height() + (bar->isHidden() ? 0 : bar->height())) << name;
            platform::setMenuBarVisible(window, bar->isHidden());
        }
        if (window != &pos())
            window->hide();
    }
    EXPECT_EQ(withBar, static_cast<int>(all.size()) - 1) << "every window but the date picker shows the menu bar";
}

// A window made afresh, as a later opening makes it, shows the application's menu bar (its four
// menus) outside full screen and hides it in full screen; where its activation sets the bar
// too, switching the setting and activating the window again follows the setting. While any
// window but the register is in front, Import and User Guide (the register's commands) are
// greyed.
TEST_F(WindowWalkTest, EveryWindowShowsTheMenuBarUnlessFullScreen) {
    const struct {
        const char* name;
        bool onActivate;
    } cases[] = {
        {"ProductWindow", true},         {"WindowConfirmation", false},
        {"WindowPassword", true},        {"WindowProductInfoEdit", false},
        {"WindowProductCustomizeFieldEditor", true}, {"WindowInputBox", true},
        {"WindowStock", true},           {"WindowStockVoid", true},
        {"WindowStockAdjust", true},     {"WindowPOItemEdit", true},
        {"WindowPOItemDelivery", true},  {"WindowUser", false},
        {"WindowDebug", false},          {"WindowImport", false},
    };
    const auto menus = [](const QMainWindow* w) {
        QStringList titles;
        if (const auto* bar = qobject_cast<const QMenuBar*>(w->menuWidget()))
            for (const QAction* a : bar->actions())
                titles << mnemonicFree(a->text());
        return titles;
    };
    QAction* import = MenuBarMac::instance()->item("ImportItem");
    QAction* guide = MenuBarMac::instance()->item("guideItem");
    pos().show();
    ASSERT_TRUE(activate(&pos()));
    EXPECT_TRUE(import->isEnabled() && guide->isEnabled()) << "the register takes both";
    // Another window to hand the activation to between the two activations of the one tested.
    QMainWindow other;
    other.resize(200, 100);
    for (const auto& c : cases) {
        const NamedWindow& named = *std::find_if(windows().begin(), windows().end(),
                                                 [&](const NamedWindow& w) { return w.name == std::string(c.name); });
        QSize content;
        for (bool full : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (full ? ", full screen" : ", windowed"));
            Prefs::Pref_FullScreen = full;
            named.destroy();
            auto* w = qobject_cast<QMainWindow*>(named.make());
            ASSERT_NE(w, nullptr);
            // The modality of the program's showing plays no part here; without it the window
            // hands its activation over as the test asks.
            w->setWindowModality(Qt::NonModal);
            w->show();
            ASSERT_TRUE(activate(w));
            EXPECT_EQ(menus(w), (QStringList{"File", "Tool", "Edit", "Help"}));
            EXPECT_EQ(platform::menuBarVisible(w), !full);
            // The designed size is the content's, with the bar or without; the bar adds its height.
            if (!full)
                content = w->centralWidget()->size();
            EXPECT_EQ(w->centralWidget()->size(), content);
            EXPECT_EQ(w->height(), content.height() + (full ? 0 : w->menuWidget()->height()));
            EXPECT_FALSE(import->isEnabled() || guide->isEnabled()) << "only the register takes them";

            other.show();
            ASSERT_TRUE(activate(&other));
            Prefs::Pref_FullScreen = !full;
            ASSERT_TRUE(activate(w));
            EXPECT_EQ(platform::menuBarVisible(w), c.onActivate ? full : !full) << "after the setting switched";
            other.hide();
            w->hide();
        }
        named.destroy();
    }
    Prefs::Pref_FullScreen = false;
    ASSERT_TRUE(activate(&pos()));
    EXPECT_TRUE(import->isEnabled() && guide->isEnabled()) << "the register in front again";
}

} // namespace
