#pragma once
// The program's name as the window and the application title show it.
inline constexpr const char* KelvaneProgramName = "kelvane";
