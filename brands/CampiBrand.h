#pragma once
// The boxes of the brand form frmBrand1: what the form shows of one brand between its opening and its
// save. Names are those of the form's controls (txtAgg_0 is txtAgg(0)).

#include "model/ListaScelta.h"

#include <QString>
#include <array>

inline const QStringList VociCopie{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};

struct CampiBrand
{
    // ---- Boxes and lists that the save reads --------------------------------------------------------
    QString cdprod; // the code, read-only
    QString txtDescrizione1;
    ListaScelta cboNumerazione;
    QString txtDescrizione2;         // Identificatore Azienda
    ListaScelta cboTipoLotto;        // date.set section Lotto
    ListaScelta cboStampaScadenza;   // section TMC
    ListaScelta cboStampaProduzione; // section Produzione
    bool chkStrati = false;
    bool chkVar = false;
    bool chkPesoN = false;
    bool chkPesoL = false;
    bool chkVolume = false;
    std::array<bool, 3> chkAgg{};
    std::array<QString, 3> txtAgg; // shown only while its check box is set
    std::array<QString, 5> txtDisp;
    QString txtEtich;  // layout file name
    int cmbCopieA = 1; // index into VociCopie: 1 shows "2"

    // ---- Displays ----------------------------------------------------------------------------------
    std::array<QString, 5> Label4; // free-field captions, from the settings
    std::array<bool, 5> visDisp{};
    // The numerator's description and the three previews: design-time "x" until written.
    QString txtNumerazione = QStringLiteral("x");
    QString txtLotto = QStringLiteral("x");
    QString txtScadenza = QStringLiteral("x");
    QString txtProduzione = QStringLiteral("x");
};
