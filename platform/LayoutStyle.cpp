// The proxy style that turns off widget animation.
#include "platform/LayoutStyle.h"

#include <QApplication>
#include <QProxyStyle>

namespace platform {

namespace {
class SettledStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only this hint is answered here; all others go on to the base style.
        if (hint == QStyle::SH_Widget_Animation_Duration)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void settleLayoutsAtOnce() {
    // The cast gives null when there is no application or it has no widgets.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // SettledStyle has no Q_OBJECT, so dynamic_cast has to recognise it.
    if (dynamic_cast<SettledStyle*>(QApplication::style()))
        return;
    // The application takes ownership of the style.
    QApplication::setStyle(new SettledStyle);
}

} // namespace platform
