#pragma once
// The class library's OnKeyPress for any widget: the handler gets every character key that
// reaches the widget (Backspace 8, Enter 13 and Escape 27 among them; Tab moves the focus and
// never arrives, nor do keys without a character such as the arrows or Delete) and consumes it
// by setting Key to 0; a key left as it was goes on to the widget.
#include <functional>

class QWidget;

void SetOnKeyPress(QWidget* Widget, std::function<void(char32_t& Key)> Handler);
