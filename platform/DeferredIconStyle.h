// The application's style with the standard icons a window makes at once but seldom shows (the
// menu bar's button for menus that do not fit) read only when first drawn or measured.
#pragma once

#include <QProxyStyle>

namespace platform {

class DeferredIconStyle : public QProxyStyle {
public:
    // Over the named style (the one the application would use).
    explicit DeferredIconStyle(const QString& baseKey);
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace platform
