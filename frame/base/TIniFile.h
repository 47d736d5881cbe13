#pragma once
// A plain INI file, read and written the way the Windows profile functions
// do it: sections and keys match without regard to case, values are the text
// after the first '=', trimmed; other lines are kept as they stand on write.
// Unlike QSettings it never escapes keys or non-ASCII section names.
#include <QString>
#include <QStringList>
#include <optional>

// An object reads its file once, at its first read, and answers every read
// after that from what it read (a program's start reads an alias's seven
// keys through one object); its own writes keep that up to date. Make a new
// object to see what others wrote since.
class TIniFile {
public:
    explicit TIniFile(QString ruta);

    const QString &Ruta() const { return m_ruta; }
    bool Existe() const;
    // Why the file cannot be read as settings (it exists but cannot be
    // opened, is not text, or cuts a section header), in Spanish; empty when
    // it is sound or does not exist.
    QString Problema() const;
    bool ExisteSeccion(const QString &seccion) const;
    bool ExisteClave(const QString &seccion, const QString &clave) const;
    QString ReadString(const QString &seccion, const QString &clave, const QString &porDefecto) const;
    // Text to Boolean as the settings expect it; a value that is neither a
    // number nor True/False raises EZupel naming the file, section and key.
    bool ReadBool(const QString &seccion, const QString &clave, bool porDefecto) const;
    int ReadInteger(const QString &seccion, const QString &clave, int porDefecto) const;
    QStringList Secciones() const;
    QStringList Claves(const QString &seccion) const;

    // Each write rewrites the file whole through a temporary file, so a crash
    // never leaves half a file. Raises EZupel when the file cannot be written.
    void WriteString(const QString &seccion, const QString &clave, const QString &valor);
    void WriteBool(const QString &seccion, const QString &clave, bool valor);
    void EraseSection(const QString &seccion);
    // Several keys of one section in one rewrite.
    void WriteSection(const QString &seccion, const QList<QPair<QString, QString>> &valores, bool reemplazar);

private:
    QStringList Leer() const;
    void Escribir(const QStringList &lineas);
    static bool EsSeccion(const QString &linea, QString *nombre);
    static bool EsClave(const QString &linea, QString *clave, QString *valor);

    QString m_ruta;
    mutable std::optional<QStringList> m_lineas; // the file's lines, once read
};

// The text-to-Boolean rule of the settings: a number is true when it is not
// zero; "True" and "False" in any case; anything else is not a Boolean.
bool TextoABool(const QString &texto, bool *ok);
