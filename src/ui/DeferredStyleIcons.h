#pragma once
// The style's own pictures that a window shows only in rare cases, made when first drawn.
#include <QProxyStyle>

// The application's style, with the pictures of the menu bar's and toolbars' overflow buttons made
// when first drawn: Qt reads them through an image reader that asks every image-format plugin, so
// making them as the window is built loaded all those plugins (and their libraries) at every start,
// for buttons that only appear when the window is too narrow for its menus. Everything else is the
// style's own.
class DeferredStyleIcons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Puts DeferredStyleIcons over the style the application would use; call before any window exists.
void UseDeferredStyleIcons();
