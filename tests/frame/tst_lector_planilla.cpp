// The spreadsheet reader: .xlsx built here as stored and deflated zips
// (shared, rich, inline and formula strings, cells without references, an
// empty middle row, a second sheet to ignore), a file LibreOffice writes,
// .csv in UTF-8 and Windows-1252 with either separator, and the refusals
// (corrupt CRC, an old .xls, an oversized file, encryption, an unknown
// compression) in Spanish, naming the file.
#include "Prueba.h"
#include "base/Error.h"
#include "report/LectorPlanilla.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <zlib.h>

namespace {
// One entry of the zip: its path inside the archive and its content before compression, which Zip
// deflates when asked to.
struct TParte {
    QString nombre;
    QByteArray datos;
};

// Low byte first, as the zip format wants its numbers; bits above the sixteenth are dropped.
void U16(QByteArray &b, quint32 v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
// The low half goes first: 0x04034b50 comes out as 50 4B 03 04, the "PK" mark that opens an entry.
void U32(QByteArray &b, quint32 v)
{
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}

// Compresses `d`, whatever the name suggests. The negative window bits give a raw deflate stream
// without zlib's header and checksum, which is the form a zip entry holds.
QByteArray Desinflar(const QByteArray &d)
{
    // Zeroed so that zlib finds null allocator pointers and uses its own.
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the result can take, so a single deflate call with
    // Z_FINISH is enough; the array is cut to the real length afterwards.
    QByteArray salida(qsizetype(deflateBound(&z, uLong(d.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(d.constData()));
    z.avail_in = uInt(d.size());
    z.next_out = reinterpret_cast<Bytef *>(salida.data());
    z.avail_out = uInt(salida.size());
    deflate(&z, Z_FINISH);
    salida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return salida;
}

// A zip of the parts; `metodo` 0 stores, 8 deflates; `flags` and `crcExtra`
// spoil it on purpose.
QByteArray Zip(const QList<TParte> &partes, quint32 metodo, quint32 flags = 0, quint32 crcExtra = 0)
{
    // Two buffers grow together: `zip` takes each entry's header and data, `central` the matching
    // directory record, which goes in after the last entry.
    QByteArray zip, central;
    for (const TParte &p : partes) {
        const QByteArray nombre = p.nombre.toUtf8();
        // Only 8 really compresses. With any other method the bytes go in as they are and just the
        // header carries the number, so the row with 12 tests the refusal of the number itself.
        const QByteArray datos = metodo == 8 ? Desinflar(p.datos) : p.datos;
        // The CRC covers the uncompressed bytes. XOR with 0 leaves it right; any other `crcExtra`
        // makes it wrong.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(p.datos.constData()), uInt(p.datos.size()))) ^ crcExtra;
        // Taken before this entry adds anything, because its directory record must point to the
        // start of its header; for the first entry it is 0.
        const quint32 local = quint32(zip.size());
        U32(zip, 0x04034b50);
        U16(zip, 20); U16(zip, flags); U16(zip, metodo); U16(zip, 0); U16(zip, 0);
        // Checksum, compressed size, original size, in that order; the directory record below
        // repeats the same three values. Stored entries have both sizes equal.
        U32(zip, crc); U32(zip, quint32(datos.size())); U32(zip, quint32(p.datos.size()));
        U16(zip, quint32(nombre.size())); U16(zip, 0);
        zip += nombre + datos;
        U32(central, 0x02014b50);
        U16(central, 20); U16(central, 20); U16(central, flags); U16(central, metodo); U16(central, 0); U16(central, 0);
        U32(central, crc); U32(central, quint32(datos.size())); U32(central, quint32(p.datos.size()));
        U16(central, quint32(nombre.size())); U16(central, 0); U16(central, 0); U16(central, 0); U16(central, 0);
        U32(central, 0); U32(central, local);
        central += nombre;
    }
    // Must be read before `central` is appended: the closing record tells where the directory
    // starts.
    const quint32 inicio = quint32(zip.size());
    zip += central;
    U32(zip, 0x06054b50);
    // The entry count goes in twice, for this disk and for the whole archive, which are the same
    // here.
    U16(zip, 0); U16(zip, 0); U16(zip, quint32(partes.size())); U16(zip, quint32(partes.size()));
    U32(zip, quint32(central.size())); U32(zip, inicio); U16(zip, 0);
    return zip;
}

// The workbook: its first sheet (listed first, but second among the
// relationships) holds the data; the other one must be ignored.
QList<TParte> Libro()
{
    // Begins with a space because it is glued straight to the tag name, as in `<workbook` + ns.
    const QByteArray ns = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
    // rId2 leads to sheet1 through a Target starting at the package root, while the others are
    // relative to `xl/`. Shared string 1 joins its runs into "Rico ", keeping the last space and
    // leaving the phonetic text out. The second row and its cells have no reference and take the
    // next position. Rows 3 and 6 hold only empty cells, and the declared dimension, A1:Z99, is
    // far larger than the data.
    return {
        {QStringLiteral("[Content_Types].xml"), "<Types/>"},
        {QStringLiteral("xl/workbook.xml"),
         "<workbook" + ns + "><sheets><sheet name=\"Datos\" sheetId=\"7\" r:id=\"rId2\"/>"
                            "<sheet name=\"Otra\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "</Relationships>"},
        {QStringLiteral("xl/sharedStrings.xml"),
         "<sst" + ns + "><si><t>C\xC3\xB3" "digo</t></si><si><r><t>Ri</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">co </t></r>"
                       "<rPh><t>fonetica</t></rPh></si></sst>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<worksheet" + ns + "><dimension ref=\"A1:Z99\"/><sheetData>"
                             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>Nombre</t></is></c>"
                             "<c r=\"C1\" t=\"str\"><f>UPPER(\"f\")</f><v>F\xC3\xB3rmula</v></c></row>"
                             "<row><c><v>7</v></c><c t=\"s\"><v>1</v></c><c t=\"b\"><v>1</v></c></row>"
                             "<row r=\"3\"><c r=\"A3\" s=\"1\"/><c r=\"B3\" t=\"inlineStr\"><is><t></t></is></c></row>"
                             "<row r=\"5\"><c r=\"B5\"><v>3.3E-2</v></c><c r=\"D5\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
                             "<row r=\"6\"><c r=\"E6\" s=\"2\"/></row>"
                             "</sheetData></worksheet>"},
        {QStringLiteral("xl/worksheets/sheet2.xml"),
         "<worksheet" + ns + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>IGNORAR</t></is></c></row></sheetData></worksheet>"},
    };
}

// Flattens a sheet to one line per row, "number:cell|cell", with # after each numeric cell.
// Columns count from 1 up to the sheet's width, so a short row shows its missing cells as empty.
QStringList Texto(const TPlanilla &p)
{
    QStringList l;
    for (const TFilaPlanilla &f : p.filas) {
        QStringList celdas;
        for (int c = 1; c <= p.columnas; ++c) celdas << f.Celda(c).texto + (f.Celda(c).numero ? QStringLiteral("#") : QString());
        l << QString::number(f.numero) + u':' + celdas.join(u'|');
    }
    return l;
}

// Gives the message of the EZupel that `f` throws, or an empty text if it throws none, so a
// refusal that does not happen fails the comparison. Other exceptions pass through.
QString Error(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EZupel &e) {
        return e.Mensaje();
    }
    return {};
}
}

class TstLectorPlanilla : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void xlsx_data()
    {
        QTest::addColumn<int>("metodo");
        QTest::newRow("guardado") << 0;
        QTest::newRow("comprimido") << 8;
    }
    void xlsx()
    {
        QFETCH(int, metodo);
        const QString ruta = m_dir.filePath(QStringLiteral("libro%1.xlsx").arg(metodo));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Zip(Libro(), quint32(metodo)));
        // Closed before reading, so that the buffered bytes are on disk when Leer opens the path.
        f.close();
        const TPlanilla p = LectorPlanilla::Leer(ruta);
        // D5 is the furthest cell with content. Neither the styled but empty E6 nor the declared
        // Z99 may widen the sheet, and row 6 must not count as the last one.
        QCOMPARE(p.columnas, 4);
        QCOMPARE(p.UltimaFila(), 5);
        // Rows keep the sheet's own numbers, so 5 follows 2. The formula shows its stored value,
        // the boolean reads as a plain 1 without the numeric mark, and 3.3E-2 becomes 0.033.
        QCOMPARE(Texto(p), (QStringList{QStringLiteral("1:Código|Nombre|Fórmula|"), QStringLiteral("2:7#|Rico |1|"),
                                        QStringLiteral("5:|0.033#||x")}));
    }

    // Each refusal names the file and its reason, and reads nothing.
    void rechazos_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("crc") << "danado.xlsx" << Zip(Libro(), 8, 0, 0x1234) << "el archivo está dañado (CRC incorrecto)";
        // Bit 0 of the flags marks an entry as encrypted; the data itself is plain, so the refusal
        // comes from the flag.
        QTest::newRow("cifrado") << "cifrado.xlsx" << Zip(Libro(), 0, 1) << "el libro está cifrado";
        QTest::newRow("otra compresion") << "raro.xlsx" << Zip(Libro(), 12) << "el libro usa una compresión que no se admite";
        QTest::newRow("no es zip") << "texto.xlsx" << QByteArray("hola, esto no es un libro") << "el archivo no es una planilla .xlsx válida";
        // A well-formed zip without a workbook: the message must name the missing part instead of
        // calling the file invalid.
        QTest::newRow("sin libro") << "vacio.xlsx" << Zip({{QStringLiteral("a.txt"), "x"}}, 0) << "falta la parte xl/_rels/workbook.xml.rels del libro";
        QTest::newRow("xls") << "viejo.xls" << QByteArray("\xD0\xCF\x11\xE0", 4)
                             << "el formato .xls no se puede leer; guárdela como .xlsx o .csv";
        // These bytes are not a zip either, so getting the size message shows that the size is
        // checked before the content.
        QTest::newRow("30 MB") << "enorme.xlsx" << QByteArray(30 * 1024 * 1024, 'z') << "el archivo supera los 20 MB";
    }
    void rechazos()
    {
        QFETCH(QString, archivo);
        QFETCH(QByteArray, datos);
        QFETCH(QString, motivo);
        const QString ruta = m_dir.filePath(archivo);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(datos);
        f.close();
        // The message carries the bare file name, without its folder, and a carriage return before
        // the reason.
        QCOMPARE(Error([&] { LectorPlanilla::Leer(ruta); }),
                 QStringLiteral("No se pudo leer la planilla ") + archivo + QStringLiteral(":\r") + motivo);
    }

    void csv_data()
    {
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QStringList>("filas");
        // The row with only separators is left out but still counted, so A2 is row 4. Inside
        // quotes, a doubled quote becomes one, and the separator and line break stay as text.
        // 33,3333 counts as a number yet keeps its comma. The literals are split after the hex
        // escapes because a following `C` or `a` would be taken as another hex digit.
        QTest::newRow("utf8 con BOM, punto y coma")
            << QByteArray("\xEF\xBB\xBF" "Cod;Nombre;Coef\r\nA1;Pe\xC3\xB1" "a;33,3333\r\n;;\r\nA2;\"Dijo \"\"hola\"\"; y\nsigui\xC3\xB3\";5\r\n")
            << QStringList{"1:Cod|Nombre|Coef", "2:A1|Peña|33,3333#", "4:A2|Dijo \"hola\"; y\nsiguió|5#"};
        // F1 followed by `a` is not valid UTF-8, so the text has to be read as Windows-1252, where
        // 80 is the euro sign.
        QTest::newRow("windows-1252, coma")
            << QByteArray("Cod,Nombre\nB1,Pe\xF1" "a \x80\n")
            << QStringList{"1:Cod|Nombre", "2:B1|Peña €"};
        QTest::newRow("solo encabezado") << QByteArray("a;b;c\n") << QStringList{"1:a|b|c"};
    }
    void csv()
    {
        QFETCH(QByteArray, datos);
        QFETCH(QStringList, filas);
        QCOMPARE(Texto(LectorPlanilla::LeerCsv(datos, QStringLiteral("x.csv"))), filas);
    }

    // A file LibreOffice writes from a .csv reads back cell by cell as the
    // .csv did.
    void archivoDeLibreOffice()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // Part of the test dependencies: a machine without it fails here instead of skipping the check.
        QVERIFY2(!soffice.isEmpty(), "Falta LibreOffice (soffice): instálelo con bash scripts/dependencias.sh");
        const QByteArray texto = "Cod,Propietario,Piso,Depto,Nro,Coef,Nombre\n"
                                 "U1,P7,1,A,3,33.3333,Peña Núñez\n"
                                 "U2,,2,B,4,12.5,\"Gómez, Ana\"\n";
        const QString csv = m_dir.filePath(QStringLiteral("lo.csv"));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        QProcess p;
        // A profile inside the test's folder keeps the conversion apart from the user's settings
        // and from a LibreOffice already open.
        p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("perfil")),
                          QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--convert-to"),
                          QStringLiteral("xlsx"), QStringLiteral("--outdir"), m_dir.filePath(QStringLiteral("lo")), csv});
        QVERIFY2(p.waitForFinished(300000), "LibreOffice no terminó la conversión");
        const QString xlsx = m_dir.filePath(QStringLiteral("lo/lo.xlsx"));
        // The presence of the output file decides; when it is missing, the failure shows what the
        // converter wrote to its error output.
        QVERIFY2(QFile::exists(xlsx), qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
        const TPlanilla desdeXlsx = LectorPlanilla::Leer(xlsx);
        // The same bytes read as .csv serve as the reference, so no expected cells are written by
        // hand.
        const TPlanilla desdeCsv = LectorPlanilla::LeerCsv(texto, QStringLiteral("lo.csv"));
        // Sizes are compared first because `at(i)` below must stay within both lists.
        QCOMPARE(desdeXlsx.filas.size(), desdeCsv.filas.size());
        QCOMPARE(desdeXlsx.columnas, desdeCsv.columnas);
        for (int i = 0; i < desdeCsv.filas.size(); ++i)
            for (int c = 1; c <= desdeCsv.columnas; ++c)
                QCOMPARE(desdeXlsx.filas.at(i).Celda(c).texto, desdeCsv.filas.at(i).Celda(c).texto);
        // Index 1 is the row after the headings and column 6 is Coef: 33.3333 must arrive as a
        // number, which the text comparison above would not notice.
        QVERIFY(desdeXlsx.filas.at(1).Celda(6).numero);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstLectorPlanilla)
#include "tst_lector_planilla.moc"
