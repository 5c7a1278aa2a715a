#pragma once
// The global form variables: every window is created once at start-up and lives until the end.
class TForm1;

inline TForm1* Form1 = nullptr;
