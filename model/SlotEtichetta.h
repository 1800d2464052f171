#pragma once
// The label data of one pallet: the 72 slots of DatiEtichetta that the print form fills for every
// pallet and the reprint form fills alike, from the pallet's record, plus the two reductions the
// print runs apply first (the lot for barcodes, the GTIN-14 normalisation).

#include "model/DatiEtichetta.h"
#include "model/Pallet.h"

#include <QList>
#include <QString>
#include <array>

struct EsitoDatiEtichetta
{
    // Italian text when a volume, weight or pieces per pallet cannot be read, a measure is negative, or a
    // count is refused (ErroreConteggi): the array is then left untouched and the pallet must not be
    // printed.
    QString errore;
    // The form box (object name) whose value `errore` refuses, for the focus to go back to (one that
    // ErroreConteggi names); "" when the value refused is in no box (the pieces per pallet).
    QString casella;
    // Measures that do not fit some of their 6-digit slots (21-33) with their decimals (a gross weight of
    // 1200 fits slots 25-27 but not 28): those slots are left empty rather than carry a wrong measure. A
    // layout that prints one of them must refuse the pallet. Each with its slots, the caption of its box
    // ("Volume"), the box's text, trimmed, and the box.
    struct MisuraFuori
    {
        QList<int> slot;
        QString campo;
        QString testo;
        QString casella;
    };
    QList<MisuraFuori> misureFuori;
    // Measures that would print a zero the operator did not type: a blank box (which reads as 0), or a
    // value that is not zero but rounds to zero at a slot's decimals (0,001 printed with none). Each with
    // its slots among 21-33 and 38-49 that would print the zero, the product form's request for the
    // measure ("Immettere il Volume") and the box's text, trimmed ("" for a blank box). A layout that
    // prints one of those slots must refuse the pallet.
    struct MisuraAZero
    {
        QList<int> slot;
        QString richiesta;
        QString testo;
        QString casella;
    };
    QList<MisuraAZero> misureAZero;
    bool ok() const { return errore.isEmpty(); }
};

// Why the counts and measures of a pallet that its label prints and its archive row keeps cannot be
// printed and archived, in Italian; "" when they can. The counts are the cases per pallet and the pieces
// per case, which the run multiplies, and the layers: a count with a fraction (12,5 cases printed 012),
// layers that are no whole number ("ab" printed as typed where the archive kept 0), and a negative count
// (-5 cases printed "-005" and archived -150 pieces). Then a negative variant (printed "-05", and no GS1
// symbol takes it), a negative shelf life (a best-before date before the production date), and a volume
// or weight that is no number or negative. `casella` takes the form box that holds the value refused
// ("txtCartoni", "txtPezzi", "txtStrati", "txtVariante", "txtValoreTMC", "txtVolume", "txtPesoL",
// "txtPesoN"). A blank count reads as 0: no cases is the print run's and the reprint's own refusal,
// before this one (ControllaConteggi, labels/PassiStampa.h); a blank measure reads as 0 too.
QString ErroreConteggi(const Pallet& pallet, QString& casella);

// Writes the 72 label slots of a pallet (0, 2, 3, 10, 11, 15, 20-28, 30-33, 35-49, 51-61, 64-67, 70,
// 72-77, 80-85, 88, 90-98); the other 28 keep what they hold. Company lines 91-95 come from the shared
// RagioneSociale. Everything is read and checked before the first slot is written.
EsitoDatiEtichetta RiempiDatiEtichetta(const Pallet& pallet, DatiEtichetta& dati);

// The lot for barcodes: its digits "0"-"9" and capital letters "A"-"Z", in order ("ab-12 X" gives "12X").
QString CodiceLotto(const QString& lotto);

// The captions of the item's and the case's GTIN boxes (txtCodiceITF(0) and (1)), as the forms show them.
inline const std::array<QString, 2> DidascalieItf{QStringLiteral("Codice ITF Articolo"),
                                                  QStringLiteral("Codice ITF Confezione")};

// A GTIN box made a GTIN-14 as the product form makes one: trimmed, and zeros put in front up to 14
// characters ("036000291452", a GTIN-12, gives "00036000291452"); an empty box gives "00", which is no
// code. The characters typed stay as they are, the check digit included: ErroreGtin14 tells a wrong one.
// A code normalised again stays as it is ("00" too): a run rewrites its boxes for every pallet, and
// every pallet must carry the same codes.
QString NormalizzaGtin14(const QString& codice);

// Whether a GTIN box holds no code: empty, or "00" once normalised.
bool Gtin14Vuoto(const QString& codice);

// Why the GTIN box `codice`, captioned `didascalia`, cannot be printed and archived, in the product
// form's words (below), with the code as the box holds it: when it is no GTIN-14 once normalised (more
// than 14 characters, or not all digits), or when its check digit is wrong. "" for a valid code, and
// for an empty box (no code).
QString ErroreGtin14(const QString& codice, const QString& didascalia);

// The product form's and the print run's words for a GTIN box captioned `didascalia` that holds no
// GTIN-14, and for one whose check digit is wrong; they read alike whatever the caption.
QString TestoGtinNonValido(const QString& didascalia);
QString TestoControlloGtinErrato(const QString& didascalia);

// The forms' words for a negative number in the box captioned `didascalia` ("Il campo Strati non può
// essere negativo"): the print run's, the reprint's, the product form's and the numerator form's alike.
QString TestoCampoNegativo(const QString& didascalia);
