#pragma once
// The global form variables: every window is created once at start-up and lives until the end.
#include <utility>

class TForm1;

inline TForm1* Form1 = nullptr;

class TeLayer;
class TForm2;
class TOpenList;
inline TeLayer* eLayer = nullptr;  // the layer properties dialog
inline TForm2* Form2 = nullptr;    // the parent chooser
inline TOpenList* OpenList = nullptr;  // the project list

// Creates a window into its global form variable, which is set before the window's creation
// handler runs, so that the handler and everything it calls can already reach the window.
template <class TForm, class... TArgs>
void CreateForm(TForm*& Reference, TArgs&&... Args)
{
    Reference = new TForm(std::forward<TArgs>(Args)...);
    Reference->FormCreate();
}
