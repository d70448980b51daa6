#include <QTest>
class TestGroupResultFile : public QObject
{
    Q_OBJECT
};
QTEST_GUILESS_MAIN(TestGroupResultFile)
#include "test_groupresultfile.moc"
