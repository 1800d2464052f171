/*
 * Builds the fixed data forms from lists of cells and keeps their labels by object name for later
 * updates. ComponiModuloDati sets up the modal dialog and its framed group, lets the caller fill
 * the frame, and adds the returned button row under it. disponi places each cell in a grid, taking
 * boxes from the caller's factory and labels from etichetta, which records them in etichette.
 * mostraTesti and mostraFacoltativi then look widgets up by name in caselle and etichette, so each
 * name they use must already be registered there.
 */
#include "CaselleDati.h"

#include "platform/ui/AspettoDati.h"
#include "platform/ui/TestiElisi.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

CellaDati::Parte CellaDati::Parte::larghezza(int minima, int massima) const
{
    // Returns a changed copy, so the builders chain, e.g. casella("txtStrati", 5,
    // true).larghezza(40, 80).
    Parte p = *this;
    p.minima = minima;
    p.massima = massima;
    return p;
}

CellaDati::Parte CellaDati::casella(const QString& nome, int lunghezza, bool modificabile)
{
    // Aggregate order: type, object name, text, length, editable flag, creator.
    return {Parte::Tipo::Casella, nome, {}, lunghezza, modificabile, {}};
}

CellaDati::Parte CellaDati::dato(const QString& nome)
{
    return {Parte::Tipo::Dato, nome, {}, 0, false, {}};
}

CellaDati::Parte CellaDati::didascaliaInterna(const QString& nome, const QString& testo)
{
    return {Parte::Tipo::Didascalia, nome, testo, 0, false, {}};
}

CellaDati::Parte CellaDati::altro(std::function<QWidget*()> crea)
{
    return {Parte::Tipo::Altro, {}, {}, 0, false, std::move(crea)};
}

// A cell of one part; when it has a caption, disponi puts the caption in this column and the part
// in the next.
CellaDati CellaDati::coppia(int riga, int colonna, const QString& didascalia, const QString& testo, Parte parte)
{
    return {riga, colonna, didascalia, testo, {std::move(parte)}};
}

QLabel* CaselleDati::etichetta(QWidget* parent, const QString& nome, const QString& testo)
{
    // Given less room than its text needs (a caption the brand or the settings name, in a fixed form), a
    // caption shows its start and "…".
    auto* l = new platform::Didascalia(testo, parent);
    l->setObjectName(nome);
    // Recorded under its object name; a later label with the same name replaces the entry.
    etichette.insert(nome, l);
    return l;
}

void ComponiModuloDati(QDialog& modulo, const QString& nome, const QString& titolo, const QString& cornice,
                       const std::function<QHBoxLayout*(QWidget* cornice)>& riempi)
{
    modulo.setObjectName(nome);
    modulo.setWindowTitle(titolo);
    modulo.setModal(true);
    auto* fra = new QGroupBox(titolo, &modulo);
    fra->setObjectName(cornice);
    platform::CornicePronta(fra);
    // The caller builds the contents inside the frame and returns the button row, which is added
    // under the frame.
    QHBoxLayout* pulsanti = riempi(fra);
    auto* v = new QVBoxLayout(&modulo);
    v->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog, fitted to the boxes shown
    v->addWidget(fra);
    v->addLayout(pulsanti);
}

void CaselleDati::disponi(QWidget* modulo, QGridLayout* griglia, const QList<CellaDati>& celle,
                          const std::function<QLineEdit*(const CellaDati::Parte&)>& casella)
{
    using Tipo = CellaDati::Parte::Tipo;
    auto crea = [&](const CellaDati::Parte& p) -> QWidget* {
        switch (p.tipo) {
        case Tipo::Casella:
            return casella(p);
        case Tipo::Dato:
            // An empty label whose text is set later by name, as mostraTesti does for txtDBrand
            // and txtPezziPallet.
            return etichetta(modulo, p.nome, QString());
        case Tipo::Didascalia: {
            QLabel* l = etichetta(modulo, p.nome, p.testo);
            // A fixed caption keeps at least the width its own text needs.
            l->setMinimumWidth(l->sizeHint().width());
            return l;
        }
        case Tipo::Altro:
            return p.crea();
        }
        return nullptr;
    };
    auto parte = [&](const CellaDati::Parte& p) {
        QWidget* w = crea(p);
        // A width of zero or less leaves that limit as the widget set it.
        if (p.minima > 0)
            w->setMinimumWidth(p.minima);
        if (p.massima > 0)
            w->setMaximumWidth(p.massima);
        return w;
    };
    for (const CellaDati& cella : celle) {
        QWidget* contenuto = nullptr;
        // A single part goes straight into the grid. Several share a container with no margins,
        // and allunga pushes them to the left with a trailing stretch.
        if (cella.parti.size() == 1) {
            contenuto = parte(cella.parti.first());
        } else {
            contenuto = new QWidget(griglia->parentWidget());
            auto* h = new QHBoxLayout(contenuto);
            h->setContentsMargins(0, 0, 0, 0);
            for (const CellaDati::Parte& p : cella.parti)
                h->addWidget(parte(p));
            if (cella.allunga)
                h->addStretch();
        }
        int colonna = cella.colonna;
        if (!cella.didascalia.isEmpty()) {
            QLabel* l = etichetta(modulo, cella.didascalia, cella.testo);
            // The room of its designed text stays; only a longer text given later may be cut short.
            l->setMinimumWidth(l->sizeHint().width());
            // The caption takes the cell's column and the content moves one to the right. For
            // example, a captioned cell at column 2 puts the caption at 2 and the content at 3,
            // spanning cella.colonne columns.
            griglia->addWidget(l, cella.riga, colonna++);
        }
        griglia->addWidget(contenuto, cella.riga, colonna, 1, cella.colonne);
    }
}

void CaselleDati::mostraTesti(const CampiStampa& c, const std::function<const QString*(const QString&)>& campo) const
{
    for (auto it = caselle.constBegin(); it != caselle.constEnd(); ++it) {
        // A box with no field is skipped, and only boxes whose text differs are rewritten, with
        // signals blocked so that filling the form does not fire the boxes' edit handlers.
        if (const QString* testo = campo(it.key()); testo && it.value()->text() != *testo) {
            const QSignalBlocker blocco(it.value());
            platform::MostraTesto(it.value(), *testo);
        }
    }
    // Both labels are looked up by name, so disponi must have created them.
    etichette.value(QStringLiteral("txtDBrand"))->setText(c.txtDBrand);
    etichette.value(QStringLiteral("txtPezziPallet"))->setText(c.txtPezziPallet);
}

void CaselleDati::mostraFacoltativi(const CampiStampa& c, DidascaliaDisp regola) const
{
    // A box and its caption always share one visibility.
    auto coppia = [&](const QString& casella, const QString& etichetta, bool visibile) {
        caselle.value(casella)->setVisible(visibile);
        etichette.value(etichetta)->setVisible(visibile);
    };
    coppia(QStringLiteral("txtStrati"), QStringLiteral("lblStrati"), c.visStrati);
    coppia(QStringLiteral("txtVariante"), QStringLiteral("lblVariante"), c.visVariante);
    coppia(QStringLiteral("txtPesoN"), QStringLiteral("lblPesoN"), c.visPesoN);
    coppia(QStringLiteral("txtPesoL"), QStringLiteral("lblPesoL"), c.visPesoL);
    coppia(QStringLiteral("txtVolume"), QStringLiteral("lblVolume"), c.visVolume);
    for (std::size_t i = 0; i < 3; ++i) {
        caselle.value(QStringLiteral("txtAgg_%1").arg(i))->setVisible(c.visAgg[i]);
        QLabel* l = etichette.value(QStringLiteral("lblAgg_%1").arg(i));
        l->setText(c.lblAgg[i]);
        // An extra field's caption needs both its flag and a text; its box follows visAgg alone.
        l->setVisible(c.visLblAgg[i] && !c.lblAgg[i].isEmpty());
    }
    for (std::size_t i = 0; i < 5; ++i) {
        caselle.value(QStringLiteral("txtDisp_%1").arg(i))->setVisible(c.visDisp[i]);
        QLabel* l = etichette.value(QStringLiteral("Label4_%1").arg(i));
        l->setText(c.Label4[i]);
        // ConTesto shows a free field's caption whenever it has text; the other rule makes it
        // follow its box's visibility.
        l->setVisible(regola == DidascaliaDisp::ConTesto ? !c.Label4[i].isEmpty() : c.visDisp[i]);
    }
}
