// Windows destroyed while shown with the focus in one of their fields: the focus leaves as the
// window is taken apart, and no handler of the window may run on what is left of it.
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <functional>

#include "platform/FormBuilder.h"
#include "register/PosCheckoutFixture.h"
#include "support/ChildProcess.h"

namespace {

class WindowTeardownTest : public PosCheckoutTest {
  protected:
    void TearDown() override {
        platform::FormBuilder::setTrace(nullptr);
        PosCheckoutTest::TearDown();
    }

    // Shows the window with the focus in the field, then destroys it; the handlers that ran
    // from the start of the destruction on.
    QStringList destroyWithFocusIn(platform::Window& window, const char* field,
                                   const std::function<void()>& destroy) {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* edit = window.control<platform::EditField>(field);
        EXPECT_NE(edit, nullptr) << field;
        if (!edit)
            return {};
        edit->editor()->setFocus();
        EXPECT_TRUE(edit->editor()->hasFocus()) << field;
        QStringList ran;
        platform::FormBuilder::setTrace([&ran](const QString& handler, QWidget*) { ran << handler; });
        destroy();
        platform::FormBuilder::setTrace(nullptr);
        return ran;
    }
};

TEST_F(WindowTeardownTest, RegisterDestroyedOnThePaymentPageWithFocusInCash) {
    sell(1);
    pos().checkOutProcedure();
    ASSERT_TRUE(pos().isPaymentBoxOn);
    const QStringList ran =
        destroyWithFocusIn(pos(), "EditFieldPaymentTotalCash", [] { PosWindow::destroyInstance(); });
    EXPECT_EQ(ran, QStringList());
    EXPECT_FALSE(QApplication::focusWidget());
}

TEST_F(WindowTeardownTest, ProductWindowDestroyedWithFocusInTheProductCode) {
    pos().show();
    ProductWindow* products = ProductWindow::instance();
    products->cmdNewProduct_Action(); // the product fields take input
    const QStringList ran =
        destroyWithFocusIn(*products, "textProductCode", [] { ProductWindow::destroyInstance(); });
    EXPECT_EQ(ran, QStringList());
    EXPECT_FALSE(ProductWindow::exists());
}

// A handler that runs on a half-destroyed window reads memory already given back; with freed
// memory spoiled by the allocator, such a run crashes instead of passing by luck.
TEST(WindowTeardownSpoiledMemoryTest, TheTeardownsHoldWithFreedMemorySpoiled) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MALLOC_PERTURB_", "165");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WindowTeardownTest.*"});
    ASSERT_TRUE(finishedInTime(child, 240000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests.")) << output.toStdString();
}

} // namespace
