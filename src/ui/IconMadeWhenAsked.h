#pragma once
#include <QIcon>
#include <functional>

// A picture made by `make` the first time it is asked for (drawn, or asked its sizes), for pictures
// that most starts never show: building a window then does not pay for them. Copies share what was made.
QIcon IconMadeWhenAsked(std::function<QIcon()> make);
