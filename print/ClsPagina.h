#pragma once
// One recorded page of a preview document: its commands in the order they were recorded. A page closed
// by a page break ends with exactly one NewPage command; the last page of a document ends without it.

#include "ClsComandi.h"

#include <QList>

class ClsPagina
{
public:
    QList<ClsComandi>& Param() { return param_; }
    const QList<ClsComandi>& Param() const { return param_; }
    void setParam(const QList<ClsComandi>& param) { param_ = param; }

private:
    QList<ClsComandi> param_;
};
