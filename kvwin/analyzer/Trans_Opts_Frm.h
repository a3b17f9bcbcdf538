#pragma once
// The analyzer page setup dialog ("Transaction Analyzer Page Setup"), shown modally by the print
// preview's Analyzer Setup button; its rules are in KVTRANSOPT.

class QWidget;

void Show_Trans_Opts_Frm(QWidget* owner);
