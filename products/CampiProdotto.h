#pragma once
// The boxes of the product form frmProdo1: what the form shows of one product between its opening and
// its save. The opening fills them, the operator edits them, the save reads them. Names are those of
// the form's controls (txtCodiceITF_0 is txtCodiceITF(0)).

#include "model/ListaScelta.h"

#include <QString>
#include <QStringList>
#include <array>

struct CampiProdotto
{
    // ---- Boxes and lists that the save reads ------------------------------------------------------
    QString cdprod; // the code, read-only
    QString txtDescrizione1;
    QString txtDescrizione2;
    ListaScelta cboBrand;
    std::array<QString, 2> txtCodiceITF; // item GTIN-14, case GTIN-14
    QString txtCodiceArticolo;
    ListaScelta cboTipoLotto; // date.set section Lotto
    QString txtValoreTMC;
    int cboTipoTMC = 2; // 0 "Giorni", 1 "Settimane", 2 "Mesi", -1 none
    bool chkFineMese = false;
    ListaScelta cboStampaScadenza;   // section TMC
    ListaScelta cboStampaProduzione; // section Produzione
    QString txtQuantita;
    QString txtPezzi;
    QString txtStrati;
    QString txtVariante;
    QString txtFormato;
    QString txtPesoN;
    QString txtPesoL;
    QString txtVolume;
    std::array<bool, 3> chkAgg{};
    std::array<QString, 5> txtDisp;
    QString txtUpdate; // read-only

    // ---- Displays ----------------------------------------------------------------------------------
    QString txtBrand;              // the brand's description
    std::array<QString, 3> txtAgg; // extra-field captions, from the brand
    std::array<QString, 5> Label4; // free-field captions, from the settings
    std::array<bool, 5> visDisp{};
    // The optional boxes, each shown with its label when the brand uses it.
    bool visStrati = false;
    bool visVariante = false;
    bool visPesoN = false;
    bool visPesoL = false;
    bool visVolume = false;
    // Previews: design-time "x" until a preview writes them.
    QString txtScadenza = QStringLiteral("x");
    QString txtProduzione = QStringLiteral("x");
    QString txtLotto = QStringLiteral("x");
    QString txtPezziPallet = QStringLiteral("x");
};

inline const QStringList UnitaTMCProdotto{QStringLiteral("Giorni"), QStringLiteral("Settimane"),
                                          QStringLiteral("Mesi")};
