#pragma once
// The label data array: 100 texts, slots 0 to 99, that a layout's placeholders "<NN>" receive.
// The print and reprint forms fill it before each label; the designer fills it with sample values.

#include <QString>
#include <array>

class DatiEtichetta
{
public:
    static constexpr int NumeroSlot = 100;

    const QString& operator[](int slot) const { return slot_.at(static_cast<std::size_t>(slot)); }
    QString& operator[](int slot) { return slot_.at(static_cast<std::size_t>(slot)); }

private:
    std::array<QString, NumeroSlot> slot_{};
};
