#include "LimiteCasella.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {

// Runs after every change of the box's text, once Qt has applied its limit. A cut at the limit leaves
// the first half of a pair with no second half; the half goes, and the cursor with it. A box that has
// not reached its limit is left alone: a pair may arrive one half at a time.
class SenzaMezziCaratteri : public QValidator
{
public:
    explicit SenzaMezziCaratteri(QLineEdit* casella)
        : QValidator(casella)
        , casella_(casella)
    {
    }

    State validate(QString& testo, int& cursore) const override
    {
        if (testo.size() < casella_->maxLength())
            return Acceptable;
        for (qsizetype i = testo.size() - 1; i >= 0; --i) {
            const QChar c = testo.at(i);
            const bool appaiato = c.isHighSurrogate()  ? i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate()
                                  : c.isLowSurrogate() ? i > 0 && testo.at(i - 1).isHighSurrogate()
                                                       : true;
            if (appaiato)
                continue;
            testo.remove(i, 1);
            if (cursore > i)
                --cursore;
        }
        return Acceptable;
    }

private:
    QLineEdit* casella_;
};

} // namespace

void LimitaLunghezza(QLineEdit* casella, int lunghezza)
{
    casella->setMaxLength(lunghezza);
    if (!casella->validator())
        casella->setValidator(new SenzaMezziCaratteri(casella));
}

void LimitaBattitura(QLineEdit* casella, int lunghezza)
{
    static const char* const Limite = "limiteBattitura";
    auto* limite = casella->findChild<QObject*>(QLatin1String(Limite), Qt::FindDirectChildrenOnly);
    if (!limite) {
        limite = new QObject(casella);
        limite->setObjectName(QLatin1String(Limite));
        // After every change: the limit is the typing's, or the text's own length while it is longer.
        QObject::connect(casella, &QLineEdit::textChanged, limite, [casella, limite] {
            casella->setMaxLength(std::max(limite->property(Limite).toInt(), int(casella->text().size())));
        });
    }
    limite->setProperty(Limite, lunghezza);
    LimitaLunghezza(casella, std::max(lunghezza, int(casella->text().size())));
}

} // namespace platform
