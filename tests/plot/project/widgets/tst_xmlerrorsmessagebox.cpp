/*
 * Checks the message box that createErrorsMessageBox() builds from a title, a text and a list of
 * errors. Each row of texts_data() pairs an error list with the informative and detailed texts
 * expected from it, and Qt Test runs texts() once per row.
 */
#include "base/util/widgets/centeredmessagebox.h"
#include "plot/project/widgets/errorsmessagebox.h"

#include <QPushButton>
#include <QtTest>

class TestXmlErrorsMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
};

void TestXmlErrorsMessageBox::texts_data()
{
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<QString>("detailed");
    // An empty list still yields an informative text, while the detailed text stays empty.
    QTest::newRow("no errors") << QStringList() << "Unknown error"
                               << "";
    QTest::newRow("one error") << QStringList{"ERROR: XML: a"} << "ERROR: XML: a"
                               << "ERROR: XML: a";
    // Several errors add the "First error:" line. The detailed text keeps the order and the
    // repeated "ERROR: XML: a".
    QTest::newRow("several errors")
            << QStringList{"ERROR: XML: a", "ERROR: XML: b", "ERROR: XML: a"}
            << "First error:\nERROR: XML: a"
            << "ERROR: XML: a\nERROR: XML: b\nERROR: XML: a";
}

void TestXmlErrorsMessageBox::texts()
{
    QFETCH(QStringList, errors);
    QFETCH(QString, informative);
    QFETCH(QString, detailed);
    const std::list<QString> list(errors.begin(), errors.end());
    const auto box = Zv::Plot::createErrorsMessageBox(nullptr, "ERROR", "Saving failed.", list);
    QCOMPARE(box->windowTitle(), QStringLiteral("ERROR"));
    QCOMPARE(box->text(), QStringLiteral("Saving failed."));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->informativeText(), informative);
    QCOMPARE(box->detailedText(), detailed);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
}

// QMessageBox is a widget and needs the application object created here.
QTEST_MAIN(TestXmlErrorsMessageBox)
#include "tst_xmlerrorsmessagebox.moc"
