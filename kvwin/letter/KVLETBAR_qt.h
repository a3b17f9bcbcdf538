#pragma once
// The letter window's format toolbar and ruler. The letter window gives each its panel and tells
// them which editor is active; they act on that editor and tell the window when they changed it.
#include <functional>

class QWidget;
namespace richtext {
class Editor;
}

struct Letter_Bar_Context {
  std::function<richtext::Editor*()> active_editor;  // nullptr while no editor is active
  std::function<void()> editor_changed;              // the window lays the editor out again
};

// Builds the format toolbar's controls inside panel.
void Attach_Letter_Format_Bar(QWidget* panel, const Letter_Bar_Context& context);
// Builds the ruler (indent markers and tab marks) inside panel.
void Attach_Letter_Ruler(QWidget* panel, const Letter_Bar_Context& context);
// The caret or the selection moved, or another editor became active: the bars show its formats.
void Refresh_Letter_Bars();
// The window closes: the bars let go of their panels.
void Detach_Letter_Bars();
