#pragma once
// Start-up: the splash with its minimum time, and the creation of every window in a fixed order.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/qt/ticks.h"

// The time still to wait, in ms, when creating the windows took the unsigned 32-bit tick
// difference from t0 to t1 (a wrap of the counter does no harm).
std::uint32_t SplashRemainingMs(std::uint32_t Seconds, std::uint32_t t0, std::uint32_t t1);

// Shows and paints a splash, then creates the windows; keeps the splash up for the rest of
// Seconds without processing messages, then frees it, also when creating the windows fails
// (the error then passes on to the caller).
void ShowSplashWhileCreating(std::unique_ptr<QWidget> Splash, std::uint32_t Seconds,
                             const TTickSource& Ticks, const std::function<void()>& CreateForms);

// Shows a window centred on the screen and waits until it has been painted on it.
void ShowAndPaintNow(QWidget& window);

// Creates the program's windows in their order, each into its global form variable.
void CreateForms();

// The main window's layer pick and layer list open the catalogue window for a layer; CreateForms
// connects them once both windows exist.
void ConnectCatalogueWindow();

// Frees the windows in reverse order, as the application object does at the end.
void FreeForms();
