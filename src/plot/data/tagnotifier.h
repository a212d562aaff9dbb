#pragma once

#include "plot/data/tagdatatypes.h"

#include <QObject>

namespace Zv::Plot {

// Announces changes of one tag's value range.
class TagNotifier : public QObject
{
    Q_OBJECT

public:
    TagNotifier();
    ~TagNotifier() override;

signals:
    void dataRangeChanged(Zv::Plot::Types::TagDataType min, Zv::Plot::Types::TagDataType max);
};

} // namespace Zv::Plot
