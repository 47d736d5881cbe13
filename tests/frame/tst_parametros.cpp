#include <QTest>
class TstParametros : public QObject { Q_OBJECT };
QTEST_MAIN(TstParametros)
#include "tst_parametros.moc"
