// The graph of the plan: building, series values, value labels, the graph page and the dialogs'
// rules.
#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/XKVSUMMRY.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/forms/KVFORMFRAME.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMENUSTATE.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVTABBAR.h"
#include "kvwin/mainwindow/KVTBLAYOUT.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPDFWRT.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTWS.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/common/KVUTIL32.h"
#include "platform/printer/printer.h"

using basic::Int16;

Int16 gGraphChanged = 0;
KV_PLAN_STATE(gGraphChanged);


namespace {
Graph_Window_Ui gUi;
KV_PROGRAM_STATE(gUi);

const char* const kSeriesLabels[11] = {"AGI",
                                       "Adjusted AGI",
                                       "Disposable AGI",
                                       "Itemized Deductions",
                                       "Taxable Income",
                                       "Alt Min Taxable Income",
                                       "Total Federal Income & S/E Taxes",
                                       "Total State Taxes",
                                       "Total Fed & State Income & S/E Taxes",
                                       "Employee FICA Tax on Wages",
                                       "Employer FICA Tax on Wages"};

bool Bit(Int16 mask, int i) { return (mask >> i) & 1; }

// The columns the graph shows: on screen those not hidden, printed those not left out of printing.
bool Column_Graphed(Int16 c) {
  const Int16 d = gColumnMap(c);
  if (d < 0 || d > 40) return false;
  return gPrintingGraph ? gColumnNoPrint(d) == 0 : gColumnHidden(d) == 0;
}

std::string Cut_At_Nul(const std::string& s) {
  const std::size_t z = s.find('\0');
  return z == std::string::npos ? s : s.substr(0, z);
}

std::string Graph_Number_Text(double v) {
  std::string fmt = gNumberFormat.empty() ? std::string("#,##0") : gNumberFormat;
  return Format_Number_Text(0, v, fmt);
}
}  // namespace

graph::Graph& Graph_Grf() {
  // The texts are drawn after every drawing, on the screen, the printed page and the PDF alike.
  static graph::Graph g = [] {
    graph::Graph made;
    made.After_Draw = [] { Graph_After_Draw(); };
    return made;
  }();
  return g;
}

Graph_Window_Ui& Graph_Window_Hooks() { return gUi; }

std::string Graph_Series_Label(Int16 bit) {
  if (bit >= 0 && bit <= 10) return kSeriesLabels[bit];
  if (bit < 11 || bit > 14) return "";
  const Int16 n = static_cast<Int16>(bit - 10);
  const Int16 ws = gGraphWsNums(n), row = gGraphRows(n);
  const Int16 start_ws = ws == -1 ? Int16{84} : ws;
  if (start_ws < gRowStart.LBound() || start_ws > gRowStart.UBound() || row < 1) return "";
  const long index = static_cast<long>(gRowStart(start_ws)) + row - 1;
  if (index < gRowCaptions.LBound() || index > gRowCaptions.UBound()) return "";
  return basic::Trim(Cut_At_Nul(gRowCaptions(index)));
}

std::string Graph_Point_Label(Int16 c) {
  // The column's heading as the main worksheet window's case line shows it (a case title's first
  // line), read from that window's grid, whose current cell is put back.
  if (Ws_Window_Form(1) && c >= 1 && c <= gColumnCount)
    return Main_Column_Label(gColumnMap(c), {}, [](const std::string&) { return basic::Int32{-1}; });
  // Without that window: the case (its title's first line, or "Case n") and the tax year of the
  // display column, on two lines when the plan has both several cases and several years.
  const Int16 cases = std::max<Int16>(gNumCases, 1), years = std::max<Int16>(gNumYears, 1);
  const Int16 k = gDataLayout == 0 ? static_cast<Int16>((c - 1) / years + 1) : static_cast<Int16>((c - 1) % cases + 1);
  std::string case_text = k >= gCaseTitles.LBound() && k <= gCaseTitles.UBound() ? gCaseTitles(k) : std::string();
  const std::size_t cr = case_text.find_first_of("\r\n");
  if (cr != std::string::npos) case_text.erase(cr);
  case_text = basic::Trim(case_text);
  if (case_text.empty()) case_text = "Case" + basic::Str(k);
  const Int16 d = gColumnMap(c);
  const std::string year = d >= gColumnYears.LBound() && d <= gColumnYears.UBound() && gColumnYears(d) > 0
                               ? std::to_string(gColumnYears(d))
                               : std::string();
  if (cases > 1 && years > 1) return case_text + "\n" + year;
  if (cases > 1 || year.empty()) return case_text;
  return year;
}

// ---- the series values ----------------------------------------------------------------------------

void Load_Graph_Data(const std::array<Int16, 15>& chosen) {
  basic::RoutineScope scope("Load_Graph_Data");
  graph::Graph& g = Graph_Grf();
  // 1, 2. The twelve amounts of every data column (tables 1 to 12 by data column 0 to 40).
  std::vector<std::array<double, 13>> t(41);
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    Int16 d = gColumnMap(c);
    if (d < 0 || d > 40) continue;
    auto& a = t[static_cast<std::size_t>(d)];
    EXPORT_GRAPH_CALCS(d, a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12]);
  }
  // 3. The derived case of each year in the Adjustment and Difference layouts.
  if ((gDataLayout == 2 || gDataLayout == 4) && gNumCases >= 3) {
    for (Int16 p = 1; p + 2 <= gColumnCount; p = static_cast<Int16>(p + gNumCases)) {
      const Int16 d0 = gColumnMap(p), d1 = gColumnMap(p + 1), d2 = gColumnMap(p + 2);
      for (int k = 1; k <= 12; ++k) {
        if (gDataLayout == 4) t[d2][k] = t[d1][k] - t[d0][k];
        else t[d1][k] = t[d2][k] - t[d0][k];
      }
    }
  }
  const bool live = gOutToPrinter || gOutToPreview || gCalcsOn || gPrintingGraph;
  // The table of each predefined series.
  static const int kTable[11] = {1, 2, 9, 7, 3, 8, 5, 4, 6, 11, 12};
  Int16 point = 0;
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    if (!Column_Graphed(c)) continue;
    const Int16 d = gColumnMap(c);
    auto& a = t[static_cast<std::size_t>(d)];
    // 4.2 The series that lower or raise one another.
    if (chosen[7] || chosen[8]) a[7] -= a[10];
    if (chosen[3]) a[9] -= a[7];
    if (chosen[9]) a[9] -= a[11];
    if (chosen[10]) a[2] += a[12];
    ++point;
    int set = 0;
    for (int s = 0; s <= 14; ++s) {
      if (!chosen[static_cast<std::size_t>(s)]) continue;
      double v = 0;
      if (s <= 10) {
        if (live) v = a[static_cast<std::size_t>(kTable[s])];
      } else {
        const Int16 n = static_cast<Int16>(s - 10), w = gGraphWsNums(n), r = gGraphRows(n);
        const Int16 type = Row_Type_Of(w, r);
        if (type == 0 || type == 9 || live) {
          Get_Cell_Value(w, r, d, v);
          // The first case of a year gives the row's derived case its cell: the difference of
          // the two entered cases, or for a plain-number row the entered figure itself.
          if (gNumCases > 0 && c % gNumCases == 1 && c + 2 <= gColumnCount && (gDataLayout == 2 || gDataLayout == 4)) {
            const Int16 from = gColumnMap(gDataLayout == 4 ? c + 1 : c + 2);
            const Int16 to = gColumnMap(gDataLayout == 4 ? c + 2 : c + 1);
            double other = 0;
            Get_Cell_Value(w, r, from, other);
            const double derived = type == 9 ? other : other - v;
            Put_Cell_Value(w, r, to, derived);
          }
        }
      }
      if (basic::Is_NA(v) || basic::Is_Blank_Mark(v)) v = 0;
      ++set;
      if (set > g.NumSets() || point > g.NumPoints()) continue;
      g.ThisSet = set;
      g.Data(point) = static_cast<float>(v);
    }
  }
}

// ---- building -------------------------------------------------------------------------------------

void Build_Graph() {
  basic::RoutineScope scope("Build_Graph");
  Trap_Void([] {
    graph::Graph& g = Graph_Grf();
    // 1. The graph is in use; not available, it leaves the print list.
    gWorksheetInUse(0) = -1;
    Int16 flag = basic::True;
    if (!Graph_Available(flag)) {
      Int16 zero = 0;
      const Int16 pos = Ws_List_Position(zero);
      if (pos >= gWsPrintFlags.LBound() && pos <= gWsPrintFlags.UBound()) gWsPrintFlags(pos) = 0;
    }
    // The graph's item in the worksheet list shows it in use and its print mark.
    Select_Worksheet_In_List(0);
    // 2. The chosen series.
    std::array<Int16, 15> chosen{};
    int sets = 0;
    for (int i = 0; i <= 14; ++i) {
      if (!Bit(gGraphSeries, i)) continue;
      if (i >= 11 && (gGraphWsNums(static_cast<Int16>(i - 10)) == 0 || gGraphRows(static_cast<Int16>(i - 10)) == 0)) continue;
      chosen[static_cast<std::size_t>(i)] = -1;
      ++sets;
    }
    if (sets == 0) gGraphSeries = 0;
    // 3. One point per graphed column.
    int points = 0;
    for (Int16 c = 1; c <= gColumnCount; ++c)
      if (Column_Graphed(c)) ++points;
    // 4. Reset and fonts.
    g.DataReset(9);
    const printer::Printer_Object& p = printer::Printer();
    for (int use = 0; use < graph::kFontClasses; ++use) {
      g.FontUse = use;
      std::string face = gPrintingGraph ? p.FontName : gScreenFontName;
      if (!gPrintingGraph) {
        static const char* const kBitmapFaces[] = {"MS Sans Serif", "MS Serif", "Courier", "Fixedsys", "Small Fonts", "System"};
        const bool bars = (gGraphType == 3 && gGraphStyle(0) == 0) ||
                          (gGraphType == 4 && (gGraphStyle(0) == 0 || gGraphStyle(0) == 3 || gGraphStyle(0) == 5));
        for (const char* f : kBitmapFaces)
          if (face == f && bars) face = "Arial";
      }
      g.Set_FontName(face);
      const bool bold = gPrintingGraph ? p.FontBold : gScreenFontBold != 0;
      const bool italic = gPrintingGraph ? p.FontItalic : gScreenFontItalic != 0;
      g.Set_FontStyle(bold && italic ? 3 : bold ? 2 : italic ? 1 : 0);
    }
    // 6. Message graphs.
    std::string message;
    if (gGraphSeries == 0) message = "No Graph Data Specified";
    else if (gGraphType == 8 && gColumnCount == 1) message = "Multiple Columns of Analysis Required for Area Graph Type";
    if (!message.empty()) {
      if (gUi.set_caption) gUi.set_caption("Graph");
      g.GraphCaption = message;
      g.DrawMode = graph::kDrawCaption;
      if (gUi.redraw) gUi.redraw();
      return;
    }
    if (!gOutToPreview) Busy_Cursor_On();
    // 8. Sizes, type and style.
    g.Set_NumPoints(points);
    g.Set_NumSets(sets);
    g.GraphType = gGraphType;
    Int16 style = gGraphStyle(0);
    if (gGraphType == 3 || gGraphType == 4) {
      if (style < 0 || style > 5) {
        style = static_cast<Int16>(style & 1);
        gGraphStyle(0) = style;
      }
      static const int kBarStyle[6] = {0, 1, 4, 5, 8, 9};
      g.GraphStyle = kBarStyle[style];
    } else {
      g.GraphStyle = style;
    }
    // 9. Titles; one case puts its title on an axis.
    g.GraphTitle = gGraphTitle;
    g.LabelYFormat = gNumberFormat;
    g.LeftTitle = gGraphLeftTitle;
    g.RightTitle = gGraphRightTitle;
    g.BottomTitle = gGraphBottomTitle;
    if (gNumCases == 1 && !gCaseTitles(1).empty()) {
      const bool left = (gGraphStyle(0) & 1) && gGraphType < 6;
      std::string& axis = left ? g.LeftTitle : g.BottomTitle;
      const std::string& user = left ? gGraphLeftTitle : gGraphBottomTitle;
      axis = user.empty() ? gCaseTitles(1) : gCaseTitles(1).substr(0, 80) + ": " + user;
    }
    // 10. Point labels: the case-line heading of each graphed column.
    int label = 0;
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (!Column_Graphed(c)) continue;
      g.Label(++label) = Graph_Point_Label(c);
    }
    // 11. Legend, or the one series in the title; colours and patterns.
    int colours = sets;
    if (sets > 1) {
      int n = 0;
      for (int i = 0; i <= 14; ++i)
        if (chosen[static_cast<std::size_t>(i)]) g.Legend(++n) = Graph_Series_Label(static_cast<Int16>(i));
    } else {
      std::string one;
      for (int i = 0; i <= 14; ++i)
        if (chosen[static_cast<std::size_t>(i)]) one = Graph_Series_Label(static_cast<Int16>(i));
      std::string title;
      if (gGraphTitle == "Income Distribution") title.clear();
      else if (!gGraphTitle.empty()) title = gGraphTitle.substr(0, 80) + ": ";
      g.GraphTitle = title.substr(0, 80) + one;
      colours = points;
    }
    for (int n = 1; n <= colours; ++n) {
      g.Color(n) = n < 7 ? n : n == 15 ? 0 : (n == 14 && gPrintingGraph) ? 7 : n + 1;
      if (gGraphPatterns) g.Pattern(n) = gGraphType == 6 ? (n - 1) % 5 : (n + 1) % 8;
      else g.Pattern(n) = 0;
    }
    // 12. The window's caption.
    if (!gPrintingGraph && gUi.set_caption) gUi.set_caption(g.GraphTitle.empty() ? "Graph" : "Graph: " + g.GraphTitle);
    // 13. The values.
    Load_Graph_Data(chosen);
    // 14. Value labels.
    if (gGraphType == 6 && points == 1) gGraphStyle(1) = -1;
    g.DataLabels = gGraphStyle(1) != 0 ? 1 : 0;
    if (gGraphType == 3 && gGraphStyle(0) == 0) {
      g.DataLabels = 0;
    } else if (gGraphStyle(1) != 0 && gGraphType != 4) {
      g.ForegroundUse = 13;
      if (gGraphType == 6) g.DataLabels = 2;
      else g.Foreground = (gGraphPatterns || (gGraphType == 3 && gGraphStyle(0) < 2)) ? 0 : gPrintingGraph ? 7 : 15;
      for (int s = 1; s <= sets; ++s) {
        g.ThisSet = s;
        for (int pt = 1; pt <= points; ++pt) g.DataLabel(pt) = Graph_Number_Text(g.Data(pt));
      }
    }
    // 15.
    g.GraphCaption.clear();
    g.DrawMode = graph::kDrawGraph;
    if (!gOutToPreview) Busy_Cursor_Off();
    if (gUi.redraw) gUi.redraw();
  });
}

// ---- value labels over bar graphs ------------------------------------------------------------------

void Draw_Graph_Texts() {
  basic::RoutineScope scope("Draw_Graph_Texts");
  Trap_Void([] {
    graph::Graph& g = Graph_Grf();
    const int S = g.NumSets(), P = g.NumPoints();
    const double X1 = g.SDKInfo(1), X2 = g.SDKInfo(2), Y1 = g.SDKInfo(3), Y2 = g.SDKInfo(4);
    const double W = g.SDKInfo(5), H = g.SDKInfo(6), X0 = g.SDKInfo(7), Y0 = g.SDKInfo(8);
    // A graph without points or sets, or on a flat scale, has no labels to place.
    if (S < 1 || P < 1 || W <= 0 || H <= 0) return;
    const Int16 style = gGraphStyle(0);
    if (style < 0 || style > 5) return;
    if ((style == 0 && Y1 - Y2 == 0) || (style == 1 && X1 - X2 == 0) || (style == 2 && Y1 == 0) ||
        (style == 3 && X1 == 0))
      return;
    if (!gOutToPreview) Busy_Cursor_On();
    const bool type3 = gGraphType == 3;
    const double F1 = type3 ? 8.0 / 9 : 0.8, F2 = type3 ? 17.0 / 18 : 0.9;
    std::vector<std::vector<std::string>> text(static_cast<std::size_t>(S + 1), std::vector<std::string>(static_cast<std::size_t>(P + 1)));
    std::vector<std::vector<double>> xs = std::vector<std::vector<double>>(static_cast<std::size_t>(S + 1), std::vector<double>(static_cast<std::size_t>(P + 1)));
    auto ys = xs;
    double size = 100, TH = 0;
    int flags = 2;
    const int font_style = g.FontStyle(graph::kFontLabels);
    auto load = [&] {
      g.Load_Rotated_Font(2, font_style * 16, size);
      TH = g.Rotated_Text_Height("0");
    };
    auto value = [&](int s, int p) {
      g.ThisSet = s;
      return g.Data(p);
    };
    // A shrink: true when the labels start again in the smaller font, false for the fallback.
    auto shrink = [&] {
      size -= 9;
      return size > 0;
    };
    // A label that does not fit along its bar turns across it while the bar is wide enough;
    // true when the labels start again in a smaller font instead.
    auto Turn_Or_Shrink = [&](bool misfit, double VS, double TW) {
      if (!misfit && flags == 2) return false;
      if (VS * 0.8 < TW && shrink()) return true;
      flags = 2 + 64;
      return false;
    };
    bool restart = true;
    if (style == 1) flags = 0;
    if (style == 5) flags = 2;
    while (restart) {
      restart = false;
      if (style == 0 || style == 3) flags = 2;
      load();
      const double base = Y0 - TH / 2;
      if (style == 1 && (H / P) / S * 0.8 < TH && shrink()) {
        restart = true;
        continue;
      }
      for (int p = 1; p <= P && !restart; ++p) {
        double total = 0, sum = 0;
        if (style == 4 || style == 5)
          for (int s = 1; s <= S; ++s) total += std::max(0.0, value(s, p));
        for (int s = 1; s <= S && !restart; ++s) {
          const double V = value(s, p), Vp = std::max(0.0, V);
          std::string& t = text[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)];
          t = Graph_Number_Text(V);
          const double TW = g.Rotated_Text_Width(t);
          double& x = xs[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)];
          double& y = ys[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)];
          switch (style) {
            case 0: {
              const double PW = W / P, VS = H / (Y1 - Y2);
              if (PW / S * F1 >= TW && flags == 2) {
              } else if (PW / S * F1 >= TH) {
                flags = 32;
              } else if (shrink()) {
                restart = true;
                break;
              } else {
                flags = 32;
              }
              x = ((p - F2) + (s - 0.5) / S * F1) * PW + X0;
              y = VS * V + Y0;
              break;
            }
            case 1: {
              const double PW = W / (X1 - X2), VS = H / P;
              x = PW * V + X0;
              y = ((P - p + 0.1) + (S - s + 0.5) / S * 0.8) * VS - TH / 2 + Y0;
              break;
            }
            case 2: {
              const double PW = W / P, VS = H / Y1;
              if (PW * 0.8 < TW && shrink()) {
                restart = true;
                break;
              }
              x = (p - 0.5) * PW + X0;
              y = (Vp / 2 + sum) * VS - TH / 2 + Y0;
              sum += Vp;
              break;
            }
            case 3: {
              const double PW = W / X1, VS = H / P;
              const bool misfit = V != 0 && (PW * V < TW || V < 0);
              if (Turn_Or_Shrink(misfit, VS, TW)) {
                restart = true;
                break;
              }
              x = (Vp / 2 + sum) * PW + X0;
              y = (P - p + 0.5) * VS + Y0;
              sum += Vp;
              break;
            }
            case 4: {
              const double PW = W / P;
              if (PW * 0.8 < TW && shrink()) {
                restart = true;
                break;
              }
              x = (p - 0.5) * PW + X0;
              y = total > 0 ? (Vp / 2 + sum) * H / total + base : base;
              sum += Vp;
              break;
            }
            case 5: {
              const double VS = H / P;
              const bool misfit = total != 0 && V != 0 && (W * V / total < TW || V < 0);
              if (Turn_Or_Shrink(misfit, VS, TW)) {
                restart = true;
                break;
              }
              x = total > 0 ? (Vp / 2 + sum) * W / total + X0 : X0;
              y = (P - p + 0.5) * VS + Y0;
              sum += Vp;
              break;
            }
            default: break;
          }
        }
      }
    }
    // After the loops: the turned texts' shift, the colour and the flags.
    int colour = 0;
    for (int s = 1; s <= S; ++s)
      for (int p = 1; p <= P; ++p) {
        double& x = xs[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)];
        double& y = ys[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)];
        if (style == 0 && flags == 32) x += TH / 2;
        if (style == 3 || style == 5) {
          if (flags == 2) y -= TH / 2;
          else x -= TH / 2;
        }
      }
    if (style == 0) {
      if (type3) {
        colour = 0;
        flags += 256;
      } else if (!gPrintingGraph) {
        colour = 15;
        flags += 256;
      }
    } else if (style == 1) {
      if (!gPrintingGraph) {
        colour = 15;
        flags += 256;
      }
    } else {
      colour = gGraphPatterns ? 0 : 15;
      flags += 256;
    }
    for (int s = 1; s <= S; ++s)
      for (int p = 1; p <= P; ++p) {
        const std::string& t = text[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)];
        if (basic::Val(t) == 0) continue;
        g.Rotated_Text(xs[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)],
                       ys[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)], flags, colour, t);
      }
    if (!gOutToPreview) Busy_Cursor_Off();
  });
}

void Graph_After_Draw() {
  const bool bars = (gGraphType == 4 && gGraphStyle(0) < 6) || (gGraphType == 3 && gGraphStyle(0) == 0);
  if (bars && gGraphSeries > 0 && gGraphStyle(1) != 0) Draw_Graph_Texts();
}

// ---- the graph page ---------------------------------------------------------------------------------

void Print_Graph_Item(Int16 when) {
  if (!Job_Running()) return;
  if (gPrintSingleItem) {
    if (when == -1 && gPrintItem == 0) Print_Graph_Page();
    return;
  }
  Int16 zero = 0;
  const Int16 pos = Ws_List_Position(zero);
  if (pos < gWsPrintFlags.LBound() || pos > gWsPrintFlags.UBound()) return;
  const Int16 mark = gWsPrintFlags(pos);
  if (mark != 0 && (mark < 0 ? -1 : 1) == when) Print_Graph_Page();
}

void Print_Graph_Page() {
  basic::RoutineScope scope("Print_Graph_Page");
  graph::Graph& g = Graph_Grf();
  // 1.
  if (gPageNo < 1 || gPrintAbort) return;
  // 2. Text files get no graph.
  if (gOutToFile) {
    Show_Message(615, "^1Graph page");
    return;
  }
  // 3.
  Int16 flag = basic::True;
  if (!Graph_Available(flag)) {
    Show_Message(gGraphSeries == 0 ? 683 : 616, "");
    return;
  }
  Note_Page_Item(0);
  printer::Printer_Object& p = printer::Printer();
  const int saved_mode = p.ScaleMode;
  const double saved_w = g.Width, saved_h = g.Height;
  gPrintingGraph = basic::True;
  try {
    // 5 - 6. The free area of the page between the header and footer blocks, inside the margins.
    p.ScaleMode = printer::kScaleTwips;
    const double sh = p.ScaleHeight(), sw = p.ScaleWidth();
    const double page_px = gPageHeightPx > 0 ? gPageHeightPx : 1;
    // The graph page prints no title line of its own (the graph carries its title): the graph
    // starts right under the header block.
    const double header = sh * gHeaderBlockHeight / page_px;
    const double footer = sh * gFooterBlockHeight / page_px;
    const double left = gLeftMargin, top = gTopMargin + header;
    const double width = std::max(1.0, sw - gLeftMargin - gRightMargin);
    const double height = std::max(1.0, sh - gTopMargin - gBottomMargin - header - footer);
    g.Visible = false;
    g.Width = width;
    g.Height = height;
    g.Background = 15;
    Build_Graph();
    // 8. The page heading.
    gWsTitle = g.GraphTitle.empty() ? std::string("Graph") : g.GraphTitle;
    p.ScaleMode = saved_mode;
    Print_Ws_Heading(0);
    // 9.
    if (Job_Running()) {
      // The graph's picture, drawn at the free area's size.
      std::unique_ptr<std::remove_pointer_t<draw::HMETAFILE>, bool (*)(draw::HMETAFILE)> mf(g.Get_Meta_File(),
                                                                                           draw::DeleteMetaFile);
      if (!mf) basic::Raise(7);
      const double tx = p.TwipsPerPixelX(), ty = p.TwipsPerPixelY();
      if (gPdfMode) {
        // The graph as drawing operators on the page, in points from the paper's bottom edge.
        const Int16 w_pt = basic::I16(std::lround(width / 20)), h_pt = basic::I16(std::lround(height / 20));
        const Int16 x_pt = basic::I16(std::lround(left / tx * gPdfScaleX + gPdfOffsetX));
        const Int16 y_pt = basic::I16(std::lround((sh - top) / ty * gPdfScaleY + gPdfOffsetY));
        if (gPdfPages.size() <= static_cast<std::size_t>(gPageNo)) gPdfPages.resize(static_cast<std::size_t>(gPageNo) + 1);
        gPdfPages[static_cast<std::size_t>(gPageNo)] += kvutil32::GraphWmftoPdf(p.hDC(), mf.get(), w_pt, h_pt, x_pt, y_pt);
      } else {
        // The printer's page (also the preview's, which keeps the printer's pages): the picture is
        // written into the page in the page's own pixels, in the free area, so that every later
        // playing of the page (under the preview's scaling too) shows it in place.
        if (gLinesUsed == 0) Advance_Lines(1);
        draw::HDC dc = p.hDC();
        bool ok = draw::SaveDC(dc) != 0;
        ok = ok && draw::Record_Picture(dc, mf.get(), left / tx, top / ty, width / tx, height / ty);
        ok = draw::RestoreDC(dc, -1) && ok;
        if (!ok) basic::Raise(7);
        if (!gPreviewRendering) gPreviewStale = basic::True;
      }
    }
  } catch (const basic::RuntimeError& e) {
    Stop_Print_On_Error(e);
  }
  // 10 - 12. The page ends; the window gets its screen graph back.
  p.ScaleMode = saved_mode;
  if (Job_Running()) Page_Break(0);
  gPrintingGraph = basic::False;
  g.Width = saved_w;
  g.Height = saved_h;
  g.Background = 7;
  Build_Graph();
  g.Visible = true;
}

// ---- the dialogs' rules ---------------------------------------------------------------------------

namespace {
void Mark_Changed() {
  gGraphChanged = basic::True;
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
}
bool Horizontal_Setting(Int16 type, Int16 style) { return type < 5 && (style & 1); }
}  // namespace

Graph_Data_Values Graph_Data_From_Settings() {
  Graph_Data_Values v;
  v.series = gGraphSeries;
  for (Int16 n = 1; n <= 4; ++n) {
    v.ws[static_cast<std::size_t>(n)] = gGraphWsNums(n);
    v.row[static_cast<std::size_t>(n)] = gGraphRows(n);
  }
  return v;
}
Graph_Type_Values Graph_Type_From_Settings() { return {gGraphType, gGraphStyle(0), gGraphStyle(1), gGraphPatterns}; }
Graph_Titles_Values Graph_Titles_From_Settings() {
  return {gGraphTitle, gGraphLeftTitle, gGraphRightTitle, gGraphBottomTitle};
}
Graph_Data_Values Graph_Data_Defaults() {
  Graph_Data_Values v;
  v.series = 204;
  return v;
}
Graph_Type_Values Graph_Type_Defaults() { return {4, 2, -1, 0}; }
Graph_Titles_Values Graph_Titles_Defaults() { return {"Income Distribution", "Amount", "", ""}; }

namespace {
// The dialog's values as OK takes them: a user series without a worksheet or a row is unticked and
// emptied; a stored series whose worksheet the dialog did not offer keeps its stored values.
Graph_Data_Values Data_As_Taken(Graph_Data_Values v, const std::array<bool, 5>& offered) {
  for (int n = 1; n <= 4; ++n) {
    const std::size_t k = static_cast<std::size_t>(n);
    if (!offered[k]) {
      v.ws[k] = gGraphWsNums(static_cast<Int16>(n));
      v.row[k] = gGraphRows(static_cast<Int16>(n));
      const Int16 bit = static_cast<Int16>(1 << (10 + n));
      v.series = static_cast<Int16>((v.series & ~bit) | (gGraphSeries & bit));
      continue;
    }
    if (v.ws[k] == 0 || v.row[k] == 0) {
      v.series = static_cast<Int16>(v.series & ~(1 << (10 + n)));
      v.ws[k] = 0;
      v.row[k] = 0;
    }
  }
  return v;
}
}  // namespace

bool Graph_Data_Differs(const Graph_Data_Values& in, const std::array<bool, 5>& offered) {
  Graph_Data_Values v = in;
  for (int n = 1; n <= 4; ++n)
    if (!offered[static_cast<std::size_t>(n)]) {
      v.ws[static_cast<std::size_t>(n)] = gGraphWsNums(static_cast<Int16>(n));
      v.row[static_cast<std::size_t>(n)] = gGraphRows(static_cast<Int16>(n));
      const Int16 bit = static_cast<Int16>(1 << (10 + n));
      v.series = static_cast<Int16>((v.series & ~bit) | (gGraphSeries & bit));
    }
  if (v.series != gGraphSeries) return true;
  for (Int16 n = 1; n <= 4; ++n)
    if (v.ws[static_cast<std::size_t>(n)] != gGraphWsNums(n) || v.row[static_cast<std::size_t>(n)] != gGraphRows(n)) return true;
  return false;
}

bool Apply_Graph_Data(const Graph_Data_Values& in, const std::array<bool, 5>& offered) {
  const Graph_Data_Values v = Data_As_Taken(in, offered);
  bool changed = false;
  for (Int16 n = 1; n <= 4; ++n) {
    const std::size_t k = static_cast<std::size_t>(n);
    if (v.ws[k] != gGraphWsNums(n) || v.row[k] != gGraphRows(n)) {
      changed = true;
      gGraphWsNums(n) = v.ws[k];
      gGraphRows(n) = v.row[k];
    }
  }
  if (v.series != gGraphSeries || changed) {
    Mark_Changed();
    gGraphSeries = v.series;
    return true;
  }
  return false;
}

bool Graph_Type_Refused(const Graph_Type_Values& v) { return v.type == 6 && v.style == 0; }

bool Graph_Type_Differs(const Graph_Type_Values& v) {
  return v.type != gGraphType || v.style != gGraphStyle(0) || (v.labels != 0) != (gGraphStyle(1) != 0) ||
         (v.patterns != 0) != (gGraphPatterns != 0);
}

bool Apply_Graph_Type(const Graph_Type_Values& v) {
  if (Graph_Type_Refused(v)) {
    Show_Message(614, "");
    return false;
  }
  if (!Graph_Type_Differs(v)) return false;
  Mark_Changed();
  if (Horizontal_Setting(gGraphType, gGraphStyle(0)) != Horizontal_Setting(v.type, v.style))
    std::swap(gGraphLeftTitle, gGraphBottomTitle);
  gGraphType = v.type;
  gGraphStyle(0) = v.style;
  gGraphStyle(1) = v.labels ? Int16{-1} : Int16{0};
  gGraphPatterns = v.patterns ? Int16{-1} : Int16{0};
  return true;
}

bool Graph_Titles_Differs(const Graph_Titles_Values& v) {
  return basic::Trim(v.title) != gGraphTitle || basic::Trim(v.left) != gGraphLeftTitle ||
         basic::Trim(v.right) != gGraphRightTitle || basic::Trim(v.bottom) != gGraphBottomTitle;
}

bool Apply_Graph_Titles(const Graph_Titles_Values& v) {
  if (!Graph_Titles_Differs(v)) return false;
  Mark_Changed();
  gGraphTitle = basic::Trim(v.title);
  gGraphLeftTitle = basic::Trim(v.left);
  gGraphRightTitle = basic::Trim(v.right);
  gGraphBottomTitle = basic::Trim(v.bottom);
  return true;
}

void Cancel_Graph_Dialog(bool differs, const std::string& what) {
  if (differs) Show_Message(666, "^1" + what);
}

namespace {
bool Write_Keys(const std::vector<std::pair<std::string, std::string>>& keys, const std::string& what) {
  bool ok = true;
  for (const auto& [key, value] : keys) ok = Ini_Write("Graph", key, value) && ok;
  Show_Message(ok ? 610 : 587, ok ? "^1" + what : std::string());
  return ok;
}
std::string Num(Int16 v) { return std::to_string(v); }
}  // namespace

bool Save_Graph_Data_Default() {
  std::vector<std::pair<std::string, std::string>> keys{{"Data", Num(gGraphSeries)}};
  for (Int16 n = 1; n <= 4; ++n) {
    keys.emplace_back("Ws_Num_" + std::to_string(n), Num(gGraphWsNums(n)));
    keys.emplace_back("Row_" + std::to_string(n), Num(gGraphRows(n)));
  }
  return Write_Keys(keys, "graph data");
}
bool Save_Graph_Type_Default() {
  return Write_Keys({{"Type", Num(gGraphType)}, {"Style", Num(gGraphStyle(0))}, {"Labels", Num(gGraphStyle(1))},
                     {"Patterns", Num(gGraphPatterns)}},
                    "graph type");
}
bool Save_Graph_Titles_Default() {
  return Write_Keys({{"Title", gGraphTitle}, {"Left_Title", gGraphLeftTitle}, {"Right_Title", gGraphRightTitle},
                     {"Bottom_Title", gGraphBottomTitle}},
                    "graph titles");
}

void Open_Graph_Window() { Open_Window_By_Number(0); }

std::vector<std::pair<Int16, std::string>> Graph_Worksheets_On_Offer() {
  std::vector<std::pair<Int16, std::string>> out;
  for (Int16 p = 1; p < gListHeadPos1; ++p) {
    Int16 at = p;
    const Int16 ws = List_Pos_To_Ws(at);
    if (ws == 0 || ws == -2 || ws == -4 || ws == -7 || ws == -8 || ws == 28 || ws == 30 || ws == 89) continue;
    if (ws > 0 && Is_Row_Unavailable(ws, 1)) continue;
    if (p < gWsTitles.LBound() || p > gWsTitles.UBound()) continue;
    const std::string title = basic::Trim(Cut_At_Nul(gWsTitles(p)));
    if (!title.empty()) out.emplace_back(ws, title);
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return out;
}

std::vector<std::pair<Int16, std::string>> Graph_Rows_Of(Int16 ws) {
  std::vector<std::pair<Int16, std::string>> out;
  const Int16 start_ws = ws == -1 ? Int16{84} : ws;
  if (start_ws < gRowStart.LBound() || start_ws > gRowStart.UBound()) return out;
  if (ws < gWorksheetRowCount.LBound() || ws > gWorksheetRowCount.UBound()) return out;
  for (Int16 r = 1; r <= gWorksheetRowCount(ws); ++r) {
    const Int16 type = Row_Type_Of(ws, r);
    if (type == 3 || type == 4 || type == 5 || type == 8) continue;
    const long index = static_cast<long>(gRowStart(start_ws)) + r - 1;
    if (index < gRowCaptions.LBound() || index > gRowCaptions.UBound()) continue;
    out.emplace_back(r, basic::Trim(Cut_At_Nul(gRowCaptions(index))));
  }
  return out;
}

bool Graph_Series_Overlap() {
  const Int16 st = gGraphStyle(0);
  const bool adds = ((gGraphType == 3 || gGraphType == 4) && st >= 2 && st <= 5) || (gGraphType == 8 && (st == 0 || st == 2));
  if (!adds) return false;
  int incomes = 0;
  for (int b : {0, 1, 2, 4, 5})
    if (Bit(gGraphSeries, b)) ++incomes;
  return incomes >= 2 || (Bit(gGraphSeries, 8) && (Bit(gGraphSeries, 6) || Bit(gGraphSeries, 7)));
}

// ---- the graph window's rules -----------------------------------------------------------------------

bool Graph_Load_Asks_For_Data() { return gSavedWindowCount == 0 && gGraphSeries == 0; }

void Graph_Window_Unloaded() {
  // Without a graph to show it goes out of use, and its item in the list says so.
  Int16 with_printing = basic::False;
  if (!Graph_Available(with_printing)) gWorksheetInUse(0) = 1;
  if (gInitialized) Select_Worksheet_In_List(0);
}

bool Graph_Window_Activate(basic::Int32& help_context) { return Form_Activate(0, help_context); }

void Graph_Control_Got_Focus() {
  if (!Menu("Menu_Titles").Visible) Update_Menus_For_Active_Window();
  Highlight_Worksheet_In_List(0);
  Open_Pending_File();
}

bool Graph_Key_Down(int key_code, int shift) {
  // (Enter is the focused button's, not a move to the next field.)
  if (key_code != 67) return false;
  return Form_Common_Key_Down(0, key_code, shift) == Form_Key_Down::kConsumed;
}

bool Graph_Key_Press(int key_ascii) {
  Form_Key_Action action = Form_Key_Action::kNone;
  Form_Key_Press(0, key_ascii, false, action);
  if (action == Form_Key_Action::kNone) return false;
  Form_Key_Action_Run(action, 0);
  return true;
}

Graph_Window_Places Layout_Graph_Window(Int32 inner_width, Int32 inner_height, Int32 button_width, Int32 button_height,
                                        Int32 pixel_y) {
  Graph_Window_Places out;
  // 1. The buttons at a step of their size and two pixels.
  const Int16 pitch_x = basic::I16(static_cast<long long>(button_width) + gTwoPixelsX);
  const Int16 pitch_y = basic::I16(static_cast<long long>(button_height) + gTwoPixelsY);
  const Toolbar_Layout bar = Layout_Toolbar_For_Window("Graph", inner_width, -1, true, 0, 4, pitch_x, pitch_y);
  out.toolbar_height = bar.height;
  out.button_left[0] = gFourPixelsX;
  out.button_top[0] = gFourPixelsY;
  for (const Toolbar_Place& p : bar.places)
    for (int i = 1; i < 4; ++i)
      if (p.control == "Tool_Bar_But(" + std::to_string(i) + ")") {
        out.button_left[static_cast<std::size_t>(i)] = p.left;
        out.button_top[static_cast<std::size_t>(i)] = p.top;
      }
  // 2. The control under the toolbar.
  out.control_top = out.toolbar_height - pixel_y;
  out.control_width = inner_width;
  out.control_height = std::max<Int32>(0, inner_height - out.toolbar_height + pixel_y);
  return out;
}

Graph_Window_Size Graph_Window_Opening_Size(Int32 button_width, Int32 button_height, Int32 frame_width, Int32 frame_height,
                                            Int32 pixel_y) {
  const Int32 toolbar = Layout_Graph_Window(1 << 20, 0, button_width, button_height, pixel_y).toolbar_height;
  return {4 * button_width + frame_width + 3 * gTwoPixelsX + 2 * gFourPixelsX,
          frame_height + toolbar + 3 * (gHScrollHeight - pixel_y)};
}
