#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot {

// The update rates the drawing surface achieves, for the data view's status strip. A rate of -1
// means that no valid rate is known.
struct FPSInfo
{
    qint32 plotRate = -1;
    qint32 markerRate = -1;
    qint32 focusedMarkerRate = -1;
    qint32 mouseRate = -1;
    bool plotTooLow = false;
    bool markerTooLow = false;
    bool focusedMarkerTooLow = false;
    bool mouseTooLow = false;
    // At least one timing of the surface is too low.
    bool tooLow = false;
    // "Maximize Update Rate" mode is on.
    bool maximizeMode = false;
    // False until the first rate report or too-low change.
    bool hasReport = false;

    friend bool operator==(const FPSInfo &a, const FPSInfo &b)
    {
        return a.plotRate == b.plotRate && a.markerRate == b.markerRate
                && a.focusedMarkerRate == b.focusedMarkerRate && a.mouseRate == b.mouseRate
                && a.plotTooLow == b.plotTooLow && a.markerTooLow == b.markerTooLow
                && a.focusedMarkerTooLow == b.focusedMarkerTooLow
                && a.mouseTooLow == b.mouseTooLow && a.tooLow == b.tooLow
                && a.maximizeMode == b.maximizeMode && a.hasReport == b.hasReport;
    }
    friend bool operator!=(const FPSInfo &a, const FPSInfo &b) { return !(a == b); }
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::FPSInfo)
