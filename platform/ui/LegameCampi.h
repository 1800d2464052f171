#pragma once
// The controls of a master-data form (brand, numerator, product) bound to the fields of its logic's
// record: each control is made with the form's name for it and the field it shows, the operator's edits
// are read into the fields before every action (leggi) and the fields shown again after it (mostra).
// The fields live in the form's logic, which lives as long as the form and its binding.

#include "CaselleModulo.h"

#include <QList>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {

// Light cyan (&H00FFFFC0&) with blue bold text: a control of a master-data form the operator may change.
void AspettoModificabile(QWidget* w);

// The master-data form `Modulo` over the grid window `griglia`, read for `codice` (its apri) and shown
// modally: how it ended once closed, or `nonAperto` when the record could not be read (nothing shown).
template <typename Modulo, typename Esito>
Esito ApriModulo(QWidget* griglia, const QString& codice, Esito nonAperto)
{
    Modulo form(griglia);
    if (!form.apri(codice))
        return nonAperto;
    form.exec();
    return form.esito();
}

class LegameCampi
{
public:
    // The controls of `modulo`, whose boxes `caselle` watches.
    LegameCampi(QWidget* modulo, CaselleModulo& caselle);

    // What a control's `poi` means below: the control is always read into its field first; when `poi`
    // is given it runs next and the form is shown again; without it nothing else happens.

    // A box the operator types `campo` into: at most `lunghezza` characters (0: no limit), read when he
    // leaves it (`quando`).
    QLineEdit* casella(const QString& nome, int lunghezza, QString* campo, std::function<void()> poi = {},
                       CaselleModulo::Quando quando = CaselleModulo::Quando::Subito);
    // A locked box showing `campo`: read-only, never taking the focus, read with the others.
    QLineEdit* bloccata(const QString& nome, QString* campo);
    // A caption of `padre` with `testo`, named `nome` (no name when empty); `campo`, when given, is the
    // text it shows.
    QLabel* etichetta(QWidget* padre, const QString& nome, const QString& testo, const QString* campo = nullptr);
    // A drop-down list with `*scelta` chosen. With `voci` it shows those entries and its choice is written
    // when the operator picks one; without them it keeps the entries it is given and its choice is read
    // with the boxes. `poi` as above, when the operator picks an entry (without it, picking does nothing
    // more).
    QComboBox* lista(const QString& nome, const QStringList* voci, int* scelta, std::function<void()> poi = {});
    // A check box of `padre` setting `campo`, read when clicked.
    QCheckBox* spunta(QWidget* padre, const QString& nome, const QString& testo, bool* campo,
                      std::function<void()> poi = {});
    // `w` shown while `campo` is set.
    void visibile(QWidget* w, const bool* campo);

    // The operator's edits into the fields (not while the fields are being shown: a box hidden then
    // loses the focus, and would write back what is being replaced).
    void leggi();
    // The fields into the controls; a box already showing its text is left alone (its cursor stays put).
    void mostra();
    // A save of the form (its Aggiorna): the edits read, `salva` run and the fields shown again. True when
    // it saved; otherwise the focus goes to the control `fuoco` names once the fields are shown (the
    // logic names the one to mend as it refuses).
    bool aggiorna(const std::function<bool()>& salva, const std::function<QString()>& fuoco);

private:
    struct Lista
    {
        QComboBox* lista;
        const QStringList* voci;
        int* scelta;
    };
    void dopo(const std::function<void()>& poi);

    QWidget* modulo_;
    CaselleModulo& caselle_;
    bool mostrando_ = false;
    QList<QPair<QLineEdit*, QString*>> testi_;
    QList<Lista> liste_;
    QList<QPair<QCheckBox*, bool*>> spunte_;
    QList<QPair<QLabel*, const QString*>> etichette_;
    QList<QPair<QWidget*, const bool*>> visibili_;
};

} // namespace platform
