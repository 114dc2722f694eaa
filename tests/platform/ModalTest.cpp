// Modal showing: the nested wait ends however the window goes away, and the test seam drives it.
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/Modal.h"

namespace {

TEST(ModalTest, WaitEndsWhenTheWindowIsHiddenClosedOrDeleted) {
    platform::ModalSeam::deactivate();
    enum class End { Hide, Close, Delete };
    for (End end : {End::Hide, End::Close, End::Delete}) {
        auto* window = new QWidget();
        QPointer<QWidget> guard(window);
        QTimer::singleShot(0, window, [window, end] {
            if (end == End::Hide)
                window->hide();
            else if (end == End::Close)
                window->close();
            else
                window->deleteLater();
        });
        platform::showModal(window);
        if (guard) {
            EXPECT_FALSE(guard->isVisible());
            EXPECT_EQ(guard->windowModality(), Qt::ApplicationModal);
        }
        delete guard.data();
    }
}

TEST(ModalTest, SeamDriverGetsTheShownWindowAndLeftoversAreClosed) {
    QWidget parent;
    QDialog dialog;
    dialog.setObjectName("DialogUnderTest");
    auto* field = new QLineEdit(&dialog);
    bool sawVisible = false;
    platform::ModalSeam::activate([&](QWidget* w) {
        sawVisible = w->isVisible();
        field->setText("typed");
    });
    platform::showModal(&dialog, &parent);
    EXPECT_TRUE(sawVisible);
    EXPECT_EQ(field->text(), "typed");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(platform::ModalSeam::shown(), QStringList{"DialogUnderTest"});
    platform::ModalSeam::deactivate();
}

} // namespace
