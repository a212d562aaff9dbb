#pragma once

#include "plot/selftest/abstractunittest.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace Zv::Plot {

class Exporter;
class System;
class TextToFloatingPointConverter;

// Parses half a million number texts with the reader's converter and formats
// each value again with the exporter; value and text must match references
// computed with the standard library's float extraction and Qt's 'g'
// formatting with 9 significant digits.
class TestImportExportFloat : public AbstractUnitTest
{
    Q_OBJECT

public:
    struct Case
    {
        QByteArray input;
        QByteArray expectedText;
        float expectedValue = 0.0f;
    };

    TestImportExportFloat(const QString &name, System &system);
    ~TestImportExportFloat() override;

    bool isSlow() const override { return false; }
    bool prepare() override;
    bool runCase() override;
    void finish() override;
    quint64 caseCount() const override { return m_cases.size(); }
    void nextCase() override { ++m_currentIndex; }
    bool isLastCase() const override { return m_currentIndex + 1 == m_cases.size(); }
    QString caseText() const override;
    QString prepareText() const override;
    QString failureText() const override;
    void onFirstFailure() override;

    const std::vector<Case> &cases() const { return m_cases; }

private:
    void appendGroup(const std::vector<Case> &group);
    bool appendGeneratedTexts();
    void appendReferenceCase(const QByteArray &text);

    Exporter *m_exporter = nullptr;
    std::unique_ptr<TextToFloatingPointConverter> m_converter;
    std::vector<Case> m_cases;
    quint32 m_currentIndex = 0;
    QByteArray m_actualText;
    float m_actualValue = 0.0f;
    QByteArray m_firstFailureText;
    float m_firstFailureValue = 0.0f;
};

} // namespace Zv::Plot
