#pragma once
// The about box frmAbout ("Informazioni sul programma"), from the main window's menu "&Informazioni
// su...": the logo, the title, the version and the maker, from the build's own version information.

#include "Versione.h"

#include <QDialog>
#include <QString>

// What the about box shows, made from the version information.
struct TestiInformazioni
{
    QString lblTitle;       // the application title in capitals
    QString lblVersion;     // "Versione 01.02.03"
    QString lblDescription; // "Programma prodotto da", a line break, the company

    static TestiInformazioni Da(const InfoVersione& versione);
};

class FrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAbout(QWidget* owner = nullptr);

    static void Mostra(QWidget* owner);

protected:
    void showEvent(QShowEvent* e) override;
};
