-- Help catalogue: a code per window and the address of its help page.
-- The program only reads it.

CREATE TABLE Ayuda (
  idAyuda IDENTIDAD,
  codigo VARCHAR(10) NOT NULL,
  Descripcion VARCHAR(100),
  link VARCHAR(100)
);
CREATE INDEX IX_Ayuda_Codigo ON Ayuda(codigo);
