#include "ClsComandi.h"

#include "ErroreStampa.h"
#include "model/Testo.h"

#include <cmath>
#include <limits>

ClsComandi::ClsComandi(CodiceComando codice, std::initializer_list<ValoreComando> argomenti)
    : comando_(static_cast<qint16>(codice))
{
    Q_ASSERT(argomenti.size() <= p_.size());
    std::size_t i = 0;
    for (const ValoreComando& a : argomenti)
        p_[i++] = a;
}

namespace {

double comeReale(const ValoreComando& v)
{
    if (const auto* p = std::get_if<qint16>(&v))
        return *p;
    if (const auto* p = std::get_if<qint32>(&v))
        return *p;
    if (const auto* p = std::get_if<float>(&v))
        return *p;
    if (const auto* p = std::get_if<bool>(&v))
        return *p ? -1.0 : 0.0; // a true Boolean is -1 as a number
    if (const auto* p = std::get_if<QString>(&v))
        return ValoreNumerico(*p);
    if (std::holds_alternative<std::monostate>(v))
        return 0.0;
    throw ErroreStampa(13);
}

template <typename T>
T intero(const ValoreComando& v)
{
    const double r = static_cast<double>(ArrotondaPari(comeReale(v)));
    if (!std::isfinite(r) || r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        throw ErroreStampa(6);
    return static_cast<T>(r);
}

} // namespace

bool vuoto(const ValoreComando& v)
{
    return std::holds_alternative<std::monostate>(v);
}

float comeSingle(const ValoreComando& v)
{
    return static_cast<float>(comeReale(v));
}

qint16 comeIntero16(const ValoreComando& v)
{
    return intero<qint16>(v);
}

qint32 comeIntero32(const ValoreComando& v)
{
    return intero<qint32>(v);
}

bool comeBooleano(const ValoreComando& v)
{
    if (const auto* p = std::get_if<bool>(&v))
        return *p;
    return comeReale(v) != 0.0;
}

QString comeTesto(const ValoreComando& v)
{
    if (const auto* p = std::get_if<QString>(&v))
        return *p;
    if (const auto* p = std::get_if<float>(&v))
        return QString::number(*p);
    if (const auto* p = std::get_if<bool>(&v))
        return *p ? QStringLiteral("Vero") : QStringLiteral("Falso");
    if (std::holds_alternative<std::monostate>(v))
        return QString();
    if (std::holds_alternative<std::shared_ptr<OggettoImmagine>>(v))
        throw ErroreStampa(13);
    return QString::number(comeReale(v));
}

std::shared_ptr<OggettoImmagine> comeImmagine(const ValoreComando& v)
{
    if (const auto* p = std::get_if<std::shared_ptr<OggettoImmagine>>(&v))
        return *p;
    if (std::holds_alternative<std::monostate>(v))
        return nullptr;
    throw ErroreStampa(13);
}
