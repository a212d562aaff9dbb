#pragma once

#include "plot/selftest/abstractunittest.h"

#include <memory>

namespace Zv::Plot {

class Exporter;
class System;
class TextToFloatingPointConverter;

// Formats every finite 32-bit float with the exporter and parses it back with
// the reader's converter; the value must come back unchanged. Slow: fast runs
// skip it.
class TestExportImportAllFloats32 : public AbstractUnitTest
{
    Q_OBJECT

public:
    TestExportImportAllFloats32(const QString &name, System &system);
    ~TestExportImportAllFloats32() override;

    bool isSlow() const override { return true; }
    bool prepare() override;
    bool runCase() override;
    void finish() override;
    quint64 caseCount() const override { return 4294967295ULL; }
    void nextCase() override;
    bool isLastCase() const override { return m_currentValue == m_lastValue; }
    QString caseText() const override;
    QString prepareText() const override { return {}; }
    QString failureText() const override;
    void onFirstFailure() override { }

private:
    Exporter *m_exporter = nullptr;
    std::unique_ptr<TextToFloatingPointConverter> m_converter;
    float m_lastValue = 0.0f;
    float m_currentValue = 0.0f;
    qint32 m_minimumPrecision = 0;
    qint32 m_maximumPrecision = 0;
    double m_meanPrecision = 0.0;
};

} // namespace Zv::Plot
