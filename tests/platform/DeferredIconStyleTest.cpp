// The style that reads the menu bar's seldom shown icons late: the same icons as its base style.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "platform/DeferredIconStyle.h"

namespace {

QImage drawn(const QIcon& icon, int size) {
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DeferredIconStyle, GivesTheBaseStylesIcons) {
    const std::unique_ptr<QStyle> base(QStyleFactory::create("Fusion"));
    platform::DeferredIconStyle style("Fusion");
    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                         QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton}) {
        SCOPED_TRACE(int(which));
        const QIcon late = style.standardIcon(which);
        const QIcon direct = base->standardIcon(which);
        ASSERT_FALSE(direct.isNull());
        EXPECT_FALSE(late.isNull());
        EXPECT_EQ(late.availableSizes(), direct.availableSizes());
        EXPECT_EQ(late.actualSize(QSize(32, 32)), direct.actualSize(QSize(32, 32)));
        for (int size : {8, 16, 24})
            EXPECT_EQ(drawn(late, size), drawn(direct, size)) << size;
    }
}

// A menu bar too narrow for its menus shows its button for the rest, with the base style's arrow.
TEST(DeferredIconStyle, MenuBarTooNarrowShowsItsButtonWithTheArrow) {
    // The bar takes the icon from the application's style when it is made, as the program's does.
    const QString before = QApplication::style()->name();
    QApplication::setStyle(new platform::DeferredIconStyle("Fusion"));
    struct Restore {
        QString name;
        ~Restore() { QApplication::setStyle(name); }
    } restore{before};
    QMenuBar bar;
    for (const char* title : {"Arkiv", "Redigera", "Försäljning", "Lager", "Rapporter", "Fönster", "Hjälp"})
        bar.addMenu(new QMenu(QString::fromUtf8(title), &bar));
    bar.resize(120, bar.sizeHint().height());
    bar.show();
    auto* button = bar.findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    const std::unique_ptr<QStyle> base(QStyleFactory::create("Fusion"));
    EXPECT_EQ(drawn(button->icon(), 16), drawn(base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16));
}

} // namespace
