#pragma once
// TXLSfile: writes one worksheet in the early BIFF record format that every
// spreadsheet program opens: a begin-of-file record, a dimensions record, one
// record per cell (16-bit integer, 64-bit number or text label) and an
// end-of-file record, all little-endian. Cells stay in memory, in the order
// they were added, until GuardarArchivo writes them.
//
// Rows and columns are numbered from 1 by the callers. The format holds rows
// 1 to 65536 and columns 1 to 256; a cell outside raises EZupel. A label
// holds at most 255 bytes of the single-byte code page (Windows-1252); a
// longer text is cut, never carried into the next record.
//
// Dates are number cells (days since 30/12/1899) shown dd/mm/yyyy (and a
// time hh:mm when they carry one). Spreadsheet programs honour a cell's
// number format only in an Excel 2 worksheet that carries its formats, so
// a sheet with a date cell is written as one: its begin-of-file record is
// the Excel 2 one and, after the dimensions, a font, the three formats
// (general, date, date and time) and one style (XF) for each mix of format,
// alignment and borders its cells use, each cell naming its style. A sheet
// without dates is the plain record list above.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

// Little-endian writer over a byte buffer.
class TMyWriter {
public:
    explicit TMyWriter(QByteArray &destino) : m_d(destino) {}
    void Byte(quint8 b) { m_d.append(char(b)); }
    void Word(quint16 w);
    void Double(double v);
    void Bytes(const QByteArray &b) { m_d.append(b); }
    qsizetype Posicion() const { return m_d.size(); }
    void WordEn(qsizetype posicion, quint16 w);

private:
    QByteArray &m_d;
};

class TMyPersistent {
public:
    virtual ~TMyPersistent() = default;
};

// One record: its number and its body.
class TData : public TMyPersistent {
public:
    virtual quint16 Numero() const = 0;
    virtual void EscribirCuerpo(TMyWriter &w) const = 0;
    // Number, a placeholder length, the body, then the true length.
    void Escribir(TMyWriter &w) const;
    void Escribir(TMyWriter &w, const std::function<void(TMyWriter &)> &cuerpo) const;
};

// A record given as its number and its body's bytes (the styles of a sheet with dates).
class TRegistroFijo : public TData {
public:
    TRegistroFijo(quint16 numero, QByteArray cuerpo) : m_numero(numero), m_cuerpo(std::move(cuerpo)) {}
    quint16 Numero() const override { return m_numero; }
    void EscribirCuerpo(TMyWriter &w) const override { w.Bytes(m_cuerpo); }

private:
    quint16 m_numero;
    QByteArray m_cuerpo;
};

class TBOF : public TData {
public:
    quint16 Numero() const override { return 0x0809; }
    void EscribirCuerpo(TMyWriter &w) const override;
};

class TDimension : public TData {
public:
    quint16 Numero() const override { return 0x0000; }
    void EscribirCuerpo(TMyWriter &w) const override;
};

class TEOF : public TData {
public:
    quint16 Numero() const override { return 0x000A; }
    void EscribirCuerpo(TMyWriter &) const override {}
};

// The common part of the cells: row, column (0-based) and three attribute
// bytes (the second holds the number format: 0 general, 1 date, 2 date and time).
class TCell : public TData {
public:
    enum TFormato : quint8 { General = 0, Fecha = 1, FechaHora = 2 };
    TCell(int columna, int fila, quint16 atributos, TFormato formato = General);
    void EscribirCuerpo(TMyWriter &w) const override { EscribirCuerpo(w, 0); }
    // The same naming the cell's style (XF) in a sheet that carries styles.
    void EscribirCuerpo(TMyWriter &w, quint8 estilo) const;
    static void Atributos(quint16 valor, quint8 bytes[3]);
    TFormato Formato() const { return TFormato(m_atributos[1] & 0x3F); }
    // Format and alignment, borders and shading: what makes the cell's style.
    quint16 ClaveEstilo() const { return quint16(m_atributos[1] << 8 | m_atributos[2]); }

protected:
    virtual void EscribirValor(TMyWriter &w) const = 0;
    quint16 m_fila, m_columna;
    quint8 m_atributos[3];
};

class TWordCell : public TCell {
public:
    TWordCell(int columna, int fila, quint16 valor, quint16 atributos) : TCell(columna, fila, atributos), m_valor(valor) {}
    quint16 Numero() const override { return 0x0002; }

protected:
    void EscribirValor(TMyWriter &w) const override { w.Word(m_valor); }

private:
    quint16 m_valor;
};

class TDoubleCell : public TCell {
public:
    TDoubleCell(int columna, int fila, double valor, quint16 atributos, TFormato formato = General)
        : TCell(columna, fila, atributos, formato), m_valor(valor) {}
    quint16 Numero() const override { return 0x0003; }

protected:
    void EscribirValor(TMyWriter &w) const override { w.Double(m_valor); }

private:
    double m_valor;
};

class TStrCell : public TCell {
public:
    TStrCell(int columna, int fila, const QString &texto, quint16 atributos);
    quint16 Numero() const override { return 0x0004; }
    // Windows-1252 bytes of a text ('?' for what it cannot hold), at most 255.
    static QByteArray Codificar(const QString &texto);

protected:
    void EscribirValor(TMyWriter &w) const override;

private:
    QByteArray m_bytes;
};

// Owns the records in insertion order; writes them and then end of file.
class TDispatcher {
public:
    void Limpiar() { m_registros.clear(); }
    void Agregar(std::unique_ptr<TData> r) { m_registros.push_back(std::move(r)); }
    QByteArray Escribir() const;
    size_t Cantidad() const { return m_registros.size(); }

private:
    void EscribirConEstilos(TMyWriter &w, const std::vector<const TCell *> &celdas) const;
    std::vector<std::unique_ptr<TData>> m_registros;
    TEOF m_fin;
};

class TXLSfile : public QObject {
    Q_OBJECT
public:
    static constexpr int FilaMaxima = 65536;
    static constexpr int ColumnaMaxima = 256;
    static constexpr quint16 AtributosTitulo = 376; // centred, borders on all four sides

    explicit TXLSfile(QObject *owner = nullptr);

    QString FileName;

    void AgregarCeldaEntero(int columna, int fila, quint16 valor, quint16 atributos = 0);
    void AgregarCeldaNumero(int columna, int fila, double valor, quint16 atributos = 0);
    void AgregarCeldaTexto(int columna, int fila, const QString &texto, quint16 atributos = 0);
    // A date, shown dd/mm/yyyy; with its time of day, dd/mm/yyyy hh:mm.
    void AgregarCeldaFecha(int columna, int fila, const QDate &fecha, quint16 atributos = 0);
    void AgregarCeldaFechaHora(int columna, int fila, const QDateTime &momento, quint16 atributos = 0);
    // The number a date is stored as: days since 30/12/1899, the time as a fraction of a day.
    static double SerialDeFecha(const QDateTime &momento);

    // The file's bytes as GuardarArchivo writes them.
    QByteArray Contenido() const { return m_registros.Escribir(); }
    // Creates or truncates FileName and writes the worksheet; raises EZupel
    // when the file cannot be written. The cells stay for another call.
    void GuardarArchivo() const;

private:
    void NuevaHoja();
    static void Verificar(int columna, int fila);
    TDispatcher m_registros;
};
