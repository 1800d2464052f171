#pragma once
// The logic of the edit-label dialog frmEdit ("Edit label"), without widgets: it takes a text field's
// caption apart into the dialog's boxes and lists, keeps them in step as the installer chooses, and
// builds the caption back on OK. Two modes: "Campo Testo" (the result is the text) and "Barcode" (the
// result is a barcode caption "<BC" TT HH W R ">" data, built by the shared caption code).
//
// The boxes keep the names the dialog gives them: txtBC holds the type code, txtTipo its class ("1"
// linear, "2" DataMatrix, "3" QR Code), txtBarra the bar width or 2-D size index, txtRotazione the
// rotation; the lists are kept as their items and the selected index (-1 for none).
//
// OK is refused, with the field to mend named, for an empty content, a barcode height below 1 and a
// barcode without a type, so the dialog never builds a caption that its readers would take apart wrongly.

#include "platform/TaglioTesto.h"

#include <QString>
#include <QStringList>

class LogicaEdit
{
public:
    LogicaEdit();

    // Opening the dialog on `captionEdit` ("" for a new field). Any caption is taken: one that merely
    // begins "<BC" opens in barcode mode with what can be read of it.
    void carica(const QString& captionEdit);

    // ---- What the operator does ----------------------------------------------------------------------
    void sceltaModo(bool barcode);    // opt1(0) "Campo Testo" / opt1(1) "Barcode"
    void sceltaTipo(int indice);      // cboTipo
    void sceltaBarra(int indice);     // cboBarra
    void sceltaRotazione(int indice); // cboRotazione
    void setDati(const QString& testo) { txtDati = platform::TagliaTesto(testo, LunghezzaDati); }
    void setAltezza(const QString& testo) { txtAltezza = testo; }
    void altezzaLasciata(); // the height box's leaving step: its value formatted "00"

    // OK: the caption to hand back, or none when a check refused it (then messaggio() was shown and
    // fuoco() names the box to give the focus to).
    bool ok();
    const QString& risultato() const { return risultato_; }
    const QString& fuoco() const { return fuoco_; }

    // ---- The boxes and lists, as the dialog shows them -------------------------------------------------
    static constexpr int LunghezzaDati = 50;
    bool barcode = false;
    QString txtDati;
    QString txtAltezza;
    QString txtBC;
    QString txtTipo;
    QString txtBarra;
    QString txtRotazione;
    QStringList vociTipo;
    int indiceTipo = -1;
    QString lblBarra;
    QStringList vociBarra;
    int indiceBarra = -1;
    QStringList vociRotazione;
    int indiceRotazione = -1;

    // The class of a type code's value: "2" for 20 and 21, "3" for 22, "1" for anything else.
    static QString Classe(const QString& tipo);

private:
    void setTxtBC(const QString& valore);
    void setTxtTipo(const QString& valore);
    void riempiRotazione();
    bool rifiuta(const QString& testo, const QString& casella);

    QString risultato_;
    QString fuoco_;
};
