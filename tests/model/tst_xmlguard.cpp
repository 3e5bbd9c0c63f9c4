#include <QDomDocument>
#include <QtTest>

#include "model/xmlguard.h"

namespace {

QString Nested(int depth, const QString &open = QStringLiteral("<a>"),
               const QString &close = QStringLiteral("</a>"))
{
    return open.repeated(depth) + close.repeated(depth);
}

} // namespace

class TestXmlGuard : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
    void refusedTextLeavesEmptyDocument();
    void rawBytesAreUtf8();
};

void TestXmlGuard::verdict_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    const int limit = XmlGuard::MaxDepth;
    QTest::newRow("profile-like document")
        << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZEPDalmix version=\"1.00\">"
                          "<Protocol><CommonData name=\"a &gt; b\"/></Protocol></ZEPDalmix>")
        << true;
    QTest::newRow("nesting at the limit") << Nested(limit) << true;
    QTest::newRow("nesting one past the limit") << Nested(limit + 1) << false;
    QTest::newRow("deep nesting that crashes the parser") << Nested(200000) << false;
    QTest::newRow("unclosed deep nesting") << QStringLiteral("<a>").repeated(200000) << false;
    QTest::newRow("many siblings are shallow")
        << QStringLiteral("<r>") + QStringLiteral("<e/>").repeated(10000) + QStringLiteral("</r>")
        << true;
    QTest::newRow("self-closing with slash in attribute")
        << QStringLiteral("<r>") + QStringLiteral("<e a=\"/\"><f b='x/'/></e>").repeated(100)
               + QStringLiteral("</r>")
        << true;
    QTest::newRow("end tags in an attribute do not lower the depth")
        << QStringLiteral("<a x=\"</a></a></a>\">").repeated(limit + 1) << false;
    QTest::newRow("end tags in a comment do not lower the depth")
        << (QStringLiteral("<!-- </a></a></a> --><a>").repeated(limit + 1)) << false;
    QTest::newRow("end tags in cdata do not lower the depth")
        << (QStringLiteral("<a><![CDATA[</a></a>]]>").repeated(limit + 1)) << false;
    QTest::newRow("document type declaration")
        << QStringLiteral("<!DOCTYPE r [<!ENTITY e \"<a><a></a></a>\">]><r>&e;</r>") << false;
    QTest::newRow("oversized text")
        << QStringLiteral("<r a=\"") + QString(XmlGuard::MaxSize, QLatin1Char('x'))
               + QStringLiteral("\"/>")
        << false;
    QTest::newRow("garbage is left to the parser") << QStringLiteral("not xml at all") << true;
}

void TestXmlGuard::verdict()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    QCOMPARE(XmlGuard::IsAcceptable(text), accepted);
    QDomDocument document;
    const bool parsed = XmlGuard::SetContent(document, text);
    if (!accepted)
        QVERIFY(!parsed);
}

void TestXmlGuard::refusedTextLeavesEmptyDocument()
{
    QDomDocument document;
    QVERIFY(XmlGuard::SetContent(document, QStringLiteral("<r/>")));
    QVERIFY(!document.documentElement().isNull());
    QVERIFY(!XmlGuard::SetContent(document, Nested(1000)));
    QVERIFY(document.documentElement().isNull());
    QVERIFY(!XmlGuard::SetContent(document, QStringLiteral("<r><unclosed></r>")));
    QVERIFY(document.documentElement().isNull());
}

void TestXmlGuard::rawBytesAreUtf8()
{
    QDomDocument document;
    QVERIFY(XmlGuard::SetContent(document, QByteArray("\xEF\xBB\xBF<r n=\"\xC5\xBC\"/>")));
    QCOMPARE(document.documentElement().attribute(QStringLiteral("n")), QString(QChar(0x017C)));
    QVERIFY(!XmlGuard::SetContent(document, Nested(5000).toUtf8()));
    QVERIFY(!XmlGuard::SetContent(document, QByteArray(XmlGuard::MaxSize + 1, ' ')));
}

QTEST_GUILESS_MAIN(TestXmlGuard)
#include "tst_xmlguard.moc"
