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
#include <QObject>
#include <QString>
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

// The common part of the cells: row, column (0-based) and three attribute bytes.
class TCell : public TData {
public:
    TCell(int columna, int fila, quint16 atributos);
    void EscribirCuerpo(TMyWriter &w) const override;
    static void Atributos(quint16 valor, quint8 bytes[3]);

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
    TDoubleCell(int columna, int fila, double valor, quint16 atributos) : TCell(columna, fila, atributos), m_valor(valor) {}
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
