#pragma once
// The brand form window frmBrand1 ("Manutenzione Tabella Brand"): a thin layer over LogicaBrand1. It
// holds the controls (named as the brand form names them: txtAgg_0 is txtAgg(0)), writes the
// operator's edits into the logic's boxes before every action and shows them again after it.

#include "LogicaBrand1.h"

#include <QDialog>
#include <functional>
#include <memory>

class QGridLayout;
class QHBoxLayout;
class QWidget;

namespace platform {
class CaselleModulo;
class LegameCampi;
} // namespace platform

class FrmBrand1 : public QDialog
{
    Q_OBJECT

public:
    // Over the grid window `griglia`, whose place and size it takes.
    explicit FrmBrand1(QWidget* griglia);
    ~FrmBrand1() override;

    // Reads the brand of `codice`; false when it could not be read (the form must not be shown).
    bool apri(const QString& codice);

    // The form shown modally for a code; how it ended, once it has closed.
    static EsitoBrand Apri(QWidget* griglia, const QString& codice);

    EsitoBrand esito() const { return esito_; }

    // The layout dialog of "...": the chosen file's path, "" when cancelled. Tests replace it.
    std::function<QString(QWidget* padre)> sceltaLayout;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The form is built in the steps below, top to bottom; those that fill rows of the frame's grid take
    // the row to start at and return the next one.
    void creaControlli();
    int creaCampi(QWidget* cornice, QGridLayout* griglia);              // code, texts, lists and previews
    int creaGestioni(QWidget* cornice, QGridLayout* griglia, int riga); // check boxes, extra and free fields
    void creaLayout(QWidget* cornice, QGridLayout* griglia, int riga);  // the layout file and its copies
    QHBoxLayout* creaPulsanti();                                        // Chiudi, Aggiorna, Elimina
    // A row of the frame's grid: `testo` as its caption, `w` beside it and `accanto`, when given, after.
    int mettiRiga(QWidget* cornice, QGridLayout* griglia, int riga, const QString& testo, QWidget* w,
                  QWidget* accanto = nullptr);

    LogicaBrand1 logica_;
    EsitoBrand esito_ = EsitoBrand::Chiuso;
    platform::CaselleModulo* caselle_ = nullptr;
    std::unique_ptr<platform::LegameCampi> legame_;
};
