#pragma once
// The letter window's format toolbar and ruler. The letter window gives each its panel and tells
// them which editor is active; they act on that editor and tell the window when they changed it.
//
// A ruler drag is a pointer capture: the mark follows the pointer over every control of the letter
// window and the controls are told apart by their object names. The editors ("Letter_Atx..."),
// their labels ("Letter_Lbl..."), "Letter_Pic", "Head_Foot_Pic" and "Head_Foot_VScrl" follow the
// drag and take its drop; "Std_Tool_Bar_Pnl", "Format_Tool_Bar_Pnl" and everything on them cancel
// it; the window's background lets it go on. Let go anywhere else, the marks go back.
#include <functional>

class QWidget;
namespace richtext {
class Editor;
}

struct Letter_Bar_Context {
  std::function<richtext::Editor*()> active_editor;  // nullptr while no editor is active
  std::function<void()> editor_changed;              // the window lays the editor out again
  // The widget that shows the active editor (the guide line of a ruler drag is drawn over it);
  // nullptr or unset: no guide line.
  std::function<QWidget*()> active_view;
  // Gives the focus back to the active editor (after Enter in a box, an indent button).
  std::function<void()> focus_editor;
};

// Builds the format toolbar's controls inside panel.
void Attach_Letter_Format_Bar(QWidget* panel, const Letter_Bar_Context& context);
// Builds the ruler (indent markers and tab marks) inside panel.
void Attach_Letter_Ruler(QWidget* panel, const Letter_Bar_Context& context);
// The caret or the selection moved, or another editor became active: the bars show its formats.
void Refresh_Letter_Bars();
// The window closes: the bars let go of their panels.
void Detach_Letter_Bars();
// Cancels a ruler drag that is under way (the window lost the pointer, a dialog opens): the
// dragged mark goes back and nothing changes.
void End_Ruler_Drag();
// True while a ruler drag runs.
bool Ruler_Drag_Running();
