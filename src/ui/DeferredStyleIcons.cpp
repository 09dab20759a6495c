/*
 * Wraps the application's style so that only the two toolbar extension-button icons are deferred:
 * the layout direction of the request is taken now, and the base style is asked for the real icon
 * when it is first drawn.
 */
#include "ui/DeferredStyleIcons.h"
#include "ui/IconMadeWhenAsked.h"
#include <QApplication>
#include <QPointer>
#include <QStyleOption>

QIcon DeferredStyleIcons::standardIcon(StandardPixmap which, const QStyleOption* option,
                                       const QWidget* widget) const {
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // The direction comes from the option if given, else the widget, else the application, so the
    // later request matches the one made now.
    const Qt::LayoutDirection direction = option   ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
    // Asked of the style when first drawn, with the layout direction the request had.
    return IconMadeWhenAsked([style = QPointer<QStyle>(baseStyle()), which, direction] {
        // The base style is held weakly: if it is gone before the first draw, the icon comes out
        // empty.
        if (!style)
            return QIcon();
        QStyleOption o;
        o.direction = direction;
        return style->standardIcon(which, &o);
    });
}

void UseDeferredStyleIcons() {
    QApplication::setStyle(new DeferredStyleIcons);
}
