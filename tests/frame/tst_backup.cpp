#include <QTest>
class TstBackup : public QObject { Q_OBJECT };
QTEST_MAIN(TstBackup)
#include "tst_backup.moc"
