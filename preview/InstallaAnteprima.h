#pragma once
// Plugs the preview into the print engine: EndDoc in preview mode opens F_Anteprima on the recorded
// pages, and the preview's "ShowPrinter" key opens Qt's page setup dialog for the printer, of which only
// the orientation is taken. The program installs both once at start; tests install their own dialog.

#include <QString>
#include <QtGlobal>
#include <optional>

class QWidget;

void InstallaAnteprima();

// The default printer-settings dialog: Qt's page setup for a printer of that name, modal over `padre`;
// the orientation chosen, or nothing when cancelled.
std::optional<qint16> DialogoImpostaStampante(const QString& nomeStampante, QWidget* padre);
