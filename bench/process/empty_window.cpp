// The least a Qt desktop process does: an empty window shown, closed on the turn of the event
// loop after it is first drawn (as the program quits once its login page is drawn).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
class EmptyWindow : public QWidget {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Paint && !drawn_) {
            drawn_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
        }
        return QWidget::event(e);
    }

private:
    bool drawn_ = false;
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    EmptyWindow window;
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
