// The spreadsheet writer, byte for byte, and the export of list and report
// windows, checked by reading the file back (and by a real spreadsheet
// program when LibreOffice is installed).
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "base/Error.h"
#include "report/ExportarPlanilla.h"
#include "widgets/FormBaseInforme.h"
#include "MensajesGuionados.h"
#include "VentanasDePrueba.h"
#include "report/XLSfile.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// Turns hex digits into bytes, so expected records can be written as they stand in the file, with
// 16-bit values low byte first: "04000c00" is record type 4 with a body of 12 bytes.
QByteArray H(const char *hex) { return QByteArray::fromHex(hex); }

// One decoded cell. `fila` and `columna` count from 0 as in the file, while the writer's methods
// take the column first and count from 1, so cell (3, 2) comes back as row 1, column 2.
struct TCelda {
    int tipo, fila, columna;
    QVariant valor;
    quint8 atributos;
    int formato = 0; // number format: 0 general, 1 date, 2 date and time
    int estilo = 0;  // the style (XF) it names, in a sheet that carries styles
};

// The cells of a file, after checking that it starts with BOF (the plain
// one, or Excel 2's with its font, formats and styles after DIMENSIONS) and
// DIMENSIONS and ends with EOF; `registros` gets every record's number.
QList<TCelda> Leer(const QByteArray &d, QList<int> *registros = nullptr)
{
    // An unexpected start or end gives an empty list and a warning instead of a failure here.
    // Callers therefore compare the list's size before indexing it, since QCOMPARE leaves the test
    // when it fails.
    QList<TCelda> r;
    const QByteArray dimensiones = H("000008000000e80300006400");
    const QByteArray simple = H("09080600000010000000") + dimensiones, excel2 = H("0900040000001000") + dimensiones;
    if (!(d.startsWith(simple) || d.startsWith(excel2))
        || !d.endsWith(H("0a000000"))) {
        qWarning("Cabecera o final inesperados");
        return r;
    }
    // Reads an unsigned 16-bit little-endian value at any offset, whatever the byte order or
    // alignment rules of the machine.
    const auto w = [&](qsizetype i) { return qFromLittleEndian<quint16>(d.constData() + i); };
    // Every record is a 2-byte type, a 2-byte body length and the body, so the walk needs at least
    // 4 bytes left. EOF has an empty body and ends exactly at the end of the data.
    for (qsizetype i = 0; i + 4 <= d.size();) {
        const int tipo = w(i), largo = w(i + 2);
        const qsizetype c = i + 4;
        if (registros) *registros << tipo;
        // Moves to the next record before any `continue`, so records that hold no cell are stepped
        // over by their own length. `c` keeps the start of this body for the decoding below.
        i = c + largo;
        // Only integer (2), number (3) and text (4) records become cells; fonts, formats, styles
        // and the rest show up in `registros` alone.
        if (tipo < 2 || tipo > 4) continue;
        // The body starts with row and column, 2 bytes each, then three attribute bytes: the style
        // in the low 6 bits of the first, the number format in the low 6 bits of the second, and
        // the third kept whole. The value follows at offset 7.
        TCelda celda{tipo, w(c), w(c + 2), {}, quint8(d[c + 6]), quint8(d[c + 5]) & 0x3F, quint8(d[c + 4]) & 0x3F};
        if (tipo == 2) celda.valor = w(c + 7);
        else if (tipo == 3) celda.valor = qFromLittleEndian<double>(d.constData() + c + 7);
        else if (tipo == 4) celda.valor = QString::fromLatin1(d.mid(c + 8, quint8(d[c + 7])));
        r << celda;
    }
    return r;
}

// A file that can't be opened gives an empty array, which `Leer` rejects as having no valid
// header, so a missing export shows up as a wrong cell count.
QByteArray LeerArchivo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A report window with a fixed query and columns. Printing is overridden to count calls, so the
// PDF action can be followed to its end without a printer.
class TFPruebaInforme : public TFFormBaseInforme {
public:
    using TFFormBaseInforme::TFFormBaseInforme;
    int impresiones = 0;
    void AImprimirExecute() override { ++impresiones; }

protected:
    void AConfigurarInformeExecute() override
    {
        TituloListado = QStringLiteral("Informe de Pruebas");
        // The rows are limited by company and by both dates, and the order by code fixes the order
        // in which the exported cells are checked.
        qInforme->Plantilla().SetSQL(QStringLiteral("SELECT codigo, nombre, importe, fecha FROM PruebaLista "
                                                     "WHERE idEmpresa = :idEmpresa AND fecha BETWEEN :FechaDesde AND :FechaHasta "
                                                     "AND __FILTRO_DE_BUSQUEDA__ ORDER BY codigo"));
        // Of these four columns two reach the sheet: "nombre" has a blank title and "fecha" is
        // switched off by its last argument. This leaves "importe" to move up next to "codigo".
        DBSGInforme->SetColumnas({{QStringLiteral("codigo"), QStringLiteral("Código"), 0, TTipoColumna::Entero},
                                  {QStringLiteral("nombre"), QStringLiteral("  "), 0},
                                  {QStringLiteral("importe"), QStringLiteral("Importe"), 0, TTipoColumna::Importe},
                                  {QStringLiteral("fecha"), QStringLiteral("Fecha"), 0, TTipoColumna::Fecha, false}});
    }
};
}

// Qt Test runs the private slots in order and feeds each one from the slot of the same name ending
// in `_data`, if there is one. All of them share `m_dir`, so each test writes under file names of
// its own.
class TstXls : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void soloElTitulo()
    {
        TXLSfile x;
        x.AgregarCeldaTexto(1, 1, QStringLiteral("Hola"));
        // The whole file: 10 bytes of BOF, 12 of DIMENSIONS, the text record and EOF. The text
        // body is 12 bytes long: 7 of position and attributes, 1 of length and the 4 letters.
        QCOMPARE(x.Contenido().toHex(), H("09080600000010000000000008000000e80300006400"
                                          "04000c0000000000000000" "04486f6c61"
                                          "0a000000").toHex());
    }

    void cuerpos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArray>("registro");
        // Length 0x1c is 28: 8 bytes before the text plus its 20 characters.
        QTest::newRow("texto de 20") << 4 << H("04001c00") + H("0100020000000014") + QByteArray(20, 'x');
        QTest::newRow("numero") << 3 << H("03000f00" "01000200000000" "00000000004a9340");
        QTest::newRow("entero") << 2 << H("02000900" "01000200000000" "2a00");
        // The 5 only picks the case in `cuerpos`; the record is still type 4, with 0x7a as its
        // third attribute byte and a text length of 0. An empty text must still write its cell, or
        // the heading's borders would be lost.
        QTest::newRow("titulo con bordes") << 5 << H("04000800" "0100020000007a" "00");
    }
    void cuerpos()
    {
        QFETCH(int, tipo);
        QFETCH(QByteArray, registro);
        TXLSfile x;
        if (tipo == 4) x.AgregarCeldaTexto(3, 2, QString(20, u'x'));
        if (tipo == 3) x.AgregarCeldaNumero(3, 2, 1234.5);
        if (tipo == 2) x.AgregarCeldaEntero(3, 2, 42);
        if (tipo == 5) x.AgregarCeldaTexto(3, 2, QString(), TXLSfile::AtributosTitulo);
        // The first cell record starts at byte 22, after the 10 bytes of BOF and the 12 of
        // DIMENSIONS.
        QCOMPARE(x.Contenido().mid(22, registro.size()).toHex(), registro.toHex());
    }

    void textoLargoYPaginaDeCodigos()
    {
        TXLSfile x;
        // The length of a text is stored in one byte, so 255 characters is the most a cell can
        // hold.
        x.AgregarCeldaTexto(1, 1, QString(300, u'a'));
        x.AgregarCeldaTexto(1, 2, QStringLiteral("Año €"));
        const auto c = Leer(x.Contenido());
        QCOMPARE(c.size(), 2);
        QCOMPARE(c[0].valor.toString().size(), 255); // cut, not carried over
        // Skips the 22 header bytes, the whole first record (4 + 7 + 1 + 255) and the 12 bytes
        // before the second text. The raw bytes are compared because `Leer` decodes as Latin-1,
        // where 0x80 isn't the euro sign; in Windows-1252 it is.
        QCOMPARE(x.Contenido().mid(22 + 4 + 7 + 1 + 255 + 4 + 8, 5).toHex(), QByteArray("41f16f2080"));
    }

    void fueraDelFormato()
    {
        TXLSfile x;
        // The column comes first and the row second: row 65537 is one past the last, and below,
        // column 257 is one past the last and column 0 comes before the first.
        QVERIFY_THROWS_EXCEPTION(EZupel, x.AgregarCeldaTexto(1, 65537, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(EZupel, x.AgregarCeldaNumero(257, 1, 1));
        QVERIFY_THROWS_EXCEPTION(EZupel, x.AgregarCeldaEntero(0, 1, 1));
        // The last valid cell must be accepted. Counted from 0 it is column 255, row 65535, the
        // largest row that fits in 16 bits.
        x.AgregarCeldaEntero(256, 65536, 1);
        x.FileName = m_dir.filePath(QStringLiteral("no/existe/x.xls"));
        // The folder doesn't exist, so the file can't be created, and the failure must reach the
        // caller as an exception.
        QVERIFY_THROWS_EXCEPTION(EZupel, x.GuardarArchivo());
    }

    void nombreDelArchivo_data()
    {
        QTest::addColumn<QString>("elegido");
        QTest::addColumn<QString>("final");
        QTest::newRow("sin extension") << "datos" << "datos.xls";
        QTest::newRow("en mayusculas") << "datos.XLS" << "datos.XLS";
        // The letters "xls" without a dot don't count as an extension, and the spaces around the
        // name are dropped.
        QTest::newRow("termina en xls sin punto") << " misxls " << "misxls.xls";
        QTest::newRow("otra extension") << "a.xlsx" << "a.xlsx.xls";
    }
    void nombreDelArchivo()
    {
        QFETCH(QString, elegido);
        QFETCH(QString, final);
        QCOMPARE(ExportarPlanilla::NombreConExtension(elegido), final);
    }

    // The list export: title at row 2, headings at row 4, rows from row 5;
    // numbers as number cells, dates as text, Null as no cell.
    void exportarUnaLista()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        Prueba::Agregar(7, QStringLiteral("Peña"), QStringLiteral("1234.5"), QDate(2024, 3, 5));
        // No amount and no date are given, so this row must yield two cells where the first yields
        // four.
        Prueba::Agregar(8, QStringLiteral("Sin importe"));
        auto *v = new TFPruebaABM;
        v->Inicializar();
        v->TituloListado = QStringLiteral("Ventas 01/2024: \"todas\"");
        const QString archivo = m_dir.filePath(QStringLiteral("lista"));
        {
            TGuion g;
            // The scripted answer to the save dialog is a path without extension; the file is read
            // back below with ".xls" added.
            g.s().Esperar(IServicioMensajes::TTipo::GuardarArchivo, {}, 0, archivo);
            v->AExportarExecute();
            // The title proposed as a name a file can have; the dialog itself adds the extension.
            QCOMPARE(QFileInfo(g.s().propuestos.value(0)).fileName(), QStringLiteral("Ventas 01-2024- -todas-.xls"));
            QCOMPARE(g.s().extensiones.value(0), QStringLiteral("xls"));
        }
        const auto c = Leer(LeerArchivo(archivo + QStringLiteral(".xls")));
        // The title, four headings, four cells of the first row and two of the second. The indexes
        // below follow that order: 0, 1 to 4, 5 to 8, and 9 to 10.
        QCOMPARE(c.size(), 1 + 4 + 4 + 2);
        QCOMPARE(c[0].valor.toString(), QStringLiteral("Ventas 01/2024: \"todas\""));
        QCOMPARE(c[0].fila, 1);
        QCOMPARE(c[1].fila, 3);
        QCOMPARE(c[1].atributos, quint8(0x7A));
        QCOMPARE(c[2].valor.toString(), QStringLiteral("Nombre"));
        QCOMPARE(c[5].tipo, 3); // codigo: a number cell in a list
        QCOMPARE(c[5].fila, 4);
        QCOMPARE(c[5].valor.toDouble(), 7.0);
        // The literal is split because a hex escape takes every hex digit after it: written
        // together, the final "a" would become part of the escape.
        QCOMPARE(c[6].valor.toString(), QString::fromLatin1("Pe\xf1" "a"));
        QCOMPARE(c[7].valor.toDouble(), 1234.5);
        QCOMPARE(c[8].tipo, 3); // the date as a date cell: 05/03/2024 is day 45356
        QCOMPARE(c[8].valor.toDouble(), 45356.0);
        QCOMPARE(c[8].formato, 1);
        QCOMPARE(c[9].fila, 5);
        QCOMPARE(c[10].columna, 1); // the second row has no amount nor date
        delete v;
    }

    void listaQueNoEntraEnLaPlanilla()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        // Generates codes from 1 up to one more than the maximum number of data rows for a list,
        // the smallest list that doesn't fit.
        EjecutarSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "INSERT INTO PruebaLista (codigo, nombre, idEmpresa) SELECT i, 'x', 1 FROM n")
                        .arg(ExportarPlanilla::FilasDeDatosMaximas(ExportarPlanilla::TVariante::Lista) + 1));
        auto *v = new TFPruebaABM;
        v->Inicializar();
        const QString archivo = m_dir.filePath(QStringLiteral("grande.xls"));
        TGuion g;
        // The expected messages cover two exports in order: the first is refused for its number of
        // rows, the second has few enough rows but fails on writing to a folder that doesn't
        // exist.
        g.s().Esperar(IServicioMensajes::TTipo::GuardarArchivo, {}, 0, archivo)
            .Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("filas y una planilla admite"))
            .Esperar(IServicioMensajes::TTipo::GuardarArchivo, {}, 0, m_dir.filePath(QStringLiteral("no/existe/x.xls")))
            .Esperar(IServicioMensajes::TTipo::Advertencia, QStringLiteral("Error al grabar el archivo de Excel."));
        v->AExportarExecute();
        // The refusal must come before anything is written, so no partial file is left behind.
        QVERIFY(!QFile::exists(archivo));
        // Cuts the list to codes 1 to 9, so the second export gets past the row limit and reaches
        // the writing error. `replace` changes the window's own `sql` as well as returning it.
        v->QTabla->Plantilla().SetSQL(v->sql.replace(QStringLiteral("ORDER BY codigo"), QStringLiteral("AND codigo < 10 ORDER BY codigo")));
        v->AplicarFiltro();
        v->AExportarExecute();
        delete v;
    }

    // The report export: visible columns with a title only, small integers
    // as integer cells, title at row 1, headings at row 3, rows from row 4.
    void exportarUnInforme()
    {
        TBaseDePrueba base;
        Prueba::CrearTablas();
        const QDate hoy = QDate::currentDate();
        Prueba::Agregar(42, QStringLiteral("a"), QStringLiteral("10"), hoy);
        Prueba::Agregar(70000, QStringLiteral("b"), {}, hoy.addDays(-1));
        Prueba::Agregar(-5, QStringLiteral("c"), {}, hoy.addDays(-2));
        // One day before the default range, which starts 30 days ago; the next row belongs to
        // company 2. Neither may be read, which leaves three rows.
        Prueba::Agregar(9, QStringLiteral("fuera del rango"), {}, hoy.addDays(-31));
        Prueba::Agregar(11, QStringLiteral("de otra empresa"), {}, hoy, 2);
        auto *v = new TFPruebaInforme;
        v->Inicializar();
        QCOMPARE(v->dtpFechaDesde->date(), hoy.addDays(-30));
        QCOMPARE(v->qInforme->FilasLeidas(), 3);
        const QString archivo = m_dir.filePath(QStringLiteral("informe.XLS"));
        {
            TGuion g;
            g.s().Esperar(IServicioMensajes::TTipo::GuardarArchivo, {}, 0, archivo);
            v->AExportarExecute();
        }
        const auto c = Leer(LeerArchivo(archivo));
        // The title, two headings, a code for each of the three rows and the single amount.
        // Ordered by code the rows are -5, 42 and 70000, so the amount of 42 comes at index 5,
        // between the codes 42 and 70000.
        QCOMPARE(c.size(), 1 + 2 + 3 + 1);
        QCOMPARE(c[0].fila, 0);
        QCOMPARE(c[1].fila, 2);
        QCOMPARE(c[2].valor.toString(), QStringLiteral("Importe")); // the untitled column left no gap
        QCOMPARE(c[2].columna, 1);
        // The integer record holds 16 bits read as unsigned, so a negative value has to go as a
        // floating-point number, as does 70000 below, being above 65535.
        QCOMPARE(c[3].tipo, 3); // -5: a number cell
        QCOMPARE(c[3].valor.toDouble(), -5.0);
        QCOMPARE(c[3].fila, 3);
        QCOMPARE(c[4].tipo, 2); // 42: an integer cell
        QCOMPARE(c[4].valor.toInt(), 42);
        QCOMPARE(c[5].valor.toDouble(), 10.0);
        QCOMPARE(c[5].columna, 1);
        QCOMPARE(c[6].tipo, 3); // 70000: past the integer cell
        QCOMPARE(c[6].valor.toDouble(), 70000.0);
        QCOMPARE(c[6].fila, 5);

        TGuion g;
        // The PDF action first shows this message, then goes through the print action, which the
        // test window counts.
        g.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("guardar sus alquileres como PDF"));
        v->AGuardarPDFExecute();
        QCOMPARE(v->impresiones, 1);
        delete v;
    }

    // The desktop's save dialog carries the extension itself, so the question
    // about replacing a file is asked for the name really written.
    void dialogoDeGuardarConExtension()
    {
        const auto d = Mensajes::DialogoGuardarComo(nullptr, QStringLiteral("Exportar datos a Excel"), m_dir.filePath(QStringLiteral("x.xls")),
                                                    QStringLiteral("Planillas Excel (*.xls)"), QStringLiteral("xls"));
        QCOMPARE(d->defaultSuffix(), QStringLiteral("xls"));
        QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
        // With this option unset Qt asks before replacing an existing file.
        QVERIFY(!d->testOption(QFileDialog::DontConfirmOverwrite));
    }

    // A sheet with dates carries Excel 2's begin of file, a font, the three
    // number formats and a style for each mix its cells use; a date is a
    // number cell (days since 30/12/1899) naming the date format's style.
    void fechasComoFechas()
    {
        // Four cells chosen to mix formats and attributes: a heading without a date, a plain date,
        // a date and time with heading attributes, and a plain number.
        TXLSfile x;
        x.AgregarCeldaTexto(1, 1, QStringLiteral("Fecha"), TXLSfile::AtributosTitulo);
        x.AgregarCeldaFecha(1, 2, QDate(2026, 5, 1));
        x.AgregarCeldaFechaHora(2, 2, QDateTime(QDate(2024, 3, 5), QTime(18, 0)), TXLSfile::AtributosTitulo);
        x.AgregarCeldaNumero(3, 2, 1234.5);
        QList<int> registros;
        const auto c = Leer(x.Contenido(), &registros);
        // In order: BOF, DIMENSIONS, the font, three formats, five styles, the text cell, three
        // number cells and EOF. Cells refer to styles by position, so one style more or less would
        // shift the numbers checked below.
        QCOMPARE(registros, (QList<int>{0x09, 0x00, 0x31, 0x1E, 0x1E, 0x1E, 0x43, 0x43, 0x43, 0x43, 0x43, 0x04, 0x03, 0x03, 0x03, 0x0A}));
        // Length 0x0b is 11: one byte for the text's length, 0x0a, and its 10 characters.
        QVERIFY(x.Contenido().contains(H("1e000b00" "0a44442f4d4d2f59595959"))); // "DD/MM/YYYY"
        // Styles: the plain one of each format, then the heading's, then the heading's with a time.
        QVERIFY(x.Contenido().contains(H("43000400" "0000007a" "43000400" "0000027a")));
        QCOMPARE(c.size(), 4);
        // Styles 0 to 2 are the plain ones for general, date, and date and time. The mixes with
        // heading attributes follow in order of use: 3 for this heading and 4 for the date and
        // time in the third cell.
        QCOMPARE(c[0].estilo, 3);
        QCOMPARE(c[0].atributos, quint8(0x7A));
        QCOMPARE(c[1].valor.toDouble(), 46143.0); // 01/05/2026
        QCOMPARE(c[1].formato, 1);
        QCOMPARE(c[1].estilo, 1);
        // The time is the fraction of a day: 18:00 is 18/24, or 0.75.
        QCOMPARE(c[2].valor.toDouble(), 45356.75); // 05/03/2024 18:00
        QCOMPARE(c[2].formato, 2);
        QCOMPARE(c[2].estilo, 4);
        QCOMPARE(c[3].estilo, 0);
        // From 30/12/1899 there are 2 days to 1 January 1900 and 59 more to 1 March, 61 in all.
        // Excel counts a 29 February 1900 that never existed, so its serials agree with this day
        // count only from 1 March on.
        QCOMPARE(TXLSfile::SerialDeFecha(QDateTime(QDate(1900, 3, 1), QTime(0, 0))), 61.0);
    }

    // A real spreadsheet program reads the same cells, and the dates as
    // dates shown dd/mm/yyyy.
    void abreEnUnaPlanillaReal_data()
    {
        QTest::addColumn<bool>("fechas");
        QTest::newRow("sin fechas") << false;
        QTest::newRow("con fechas") << true;
    }
    void abreEnUnaPlanillaReal()
    {
        QFETCH(bool, fechas);
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // Part of the test dependencies: a machine without it fails here instead of skipping the check.
        QVERIFY2(!soffice.isEmpty(), "Falta LibreOffice (soffice): instálelo con bash scripts/dependencias.sh");
        TXLSfile x;
        // Each data row has its own base name, so the second run can't read a CSV left by the
        // first.
        const QString nombre = fechas ? QStringLiteral("fechas") : QStringLiteral("real");
        x.FileName = m_dir.filePath(nombre + QStringLiteral(".xls"));
        x.AgregarCeldaTexto(1, 2, QStringLiteral("Listado de Años €"));
        x.AgregarCeldaTexto(1, 4, QStringLiteral("Código"), TXLSfile::AtributosTitulo);
        x.AgregarCeldaTexto(2, 4, QStringLiteral("Importe"), TXLSfile::AtributosTitulo);
        x.AgregarCeldaEntero(1, 5, 42);
        x.AgregarCeldaNumero(2, 5, 1234.5);
        x.AgregarCeldaNumero(1, 6, -70000);
        x.AgregarCeldaTexto(2, 6, QString(300, u'z'));
        // The last row of the sheet, to see that the other program reads the file to its end.
        x.AgregarCeldaEntero(1, 65536, 7);
        if (fechas) {
            x.AgregarCeldaTexto(3, 4, QStringLiteral("Fecha"), TXLSfile::AtributosTitulo);
            x.AgregarCeldaFecha(3, 5, QDate(2026, 5, 1));
            x.AgregarCeldaFechaHora(3, 6, QDateTime(QDate(2024, 12, 31), QTime(9, 5)));
        }
        x.GuardarArchivo();
        // Runs LibreOffice on the saved file and returns its error output, or a message if it
        // hasn't finished in five minutes. The text only explains a failure; what decides is
        // whether the converted file can be opened afterwards.
        const auto convertir = [&](const QString &filtro) {
            QProcess p;
            // A profile inside the temporary folder keeps the conversion apart from the user's
            // settings and from any LibreOffice already open.
            p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("perfil")),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), filtro, QStringLiteral("--outdir"), m_dir.path(),
                              x.FileName});
            if (!p.waitForFinished(300000)) return QStringLiteral("LibreOffice no terminó la conversión");
            return QString::fromLocal8Bit(p.readAllStandardError());
        };
        const QString error = convertir(QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"));
        QFile csv(m_dir.filePath(nombre + QStringLiteral(".csv")));
        QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(error));
        // Splitting by line makes the index the sheet row less one: `filas.value(1)` is row 2.
        // `value` gives an empty string past the end, so a short file fails the comparison instead
        // of crashing.
        const QStringList filas = QString::fromUtf8(csv.readAll()).split(u'\n');
        // The CSV gives every line as many fields as the sheet has columns in use. The dates add a
        // third column, so lines without a date end in one more comma.
        const QString coma = fechas ? QStringLiteral(",") : QString();
        QCOMPARE(filas.value(1), QStringLiteral("Listado de Años €,") + coma);
        QCOMPARE(filas.value(3), QStringLiteral("Código,Importe") + (fechas ? QStringLiteral(",Fecha") : QString()));
        QCOMPARE(filas.value(4), QStringLiteral("42,1234.5") + (fechas ? QStringLiteral(",01/05/2026") : QString()));
        // The 300 letters written come back as 255, and the time of 9:05 is shown with two digits
        // for the hour.
        QCOMPARE(filas.value(5), QStringLiteral("-70000,") + QString(255, u'z') + (fechas ? QStringLiteral(",31/12/2024 09:05") : QString()));
        QCOMPARE(filas.value(65535), QStringLiteral("7,") + coma);
        if (!fechas) return;
        // Dates, not texts that look like dates.
        convertir(QStringLiteral("fods"));
        QFile fods(m_dir.filePath(nombre + QStringLiteral(".fods")));
        QVERIFY(fods.open(QIODevice::ReadOnly));
        const QString hoja = QString::fromUtf8(fods.readAll());
        // On failure the message shows the last 3000 characters of the converted sheet instead of
        // the whole document.
        QVERIFY2(hoja.contains(QStringLiteral("office:value-type=\"date\" office:date-value=\"2026-05-01\"")), qPrintable(hoja.right(3000)));
        QVERIFY(hoja.contains(QStringLiteral("office:date-value=\"2024-12-31T09:05:00\"")));
    }
};

HALVORIN_PRUEBA(TstXls)
#include "tst_xls.moc"
