-- A save of money writes its own key, unique, in the transaction that
-- stores it. When the answer to its COMMIT is lost with the connection, the
-- program, connected again, asks whether the key is stored and tells the
-- user the truth; a retry of the same save finds the key and writes nothing.
-- A key is wanted only until that is found out: keys older than 30 days are
-- let go.
CREATE TABLE ConstanciasGrabacion (
  clave VARCHAR(36) NOT NULL PRIMARY KEY,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  fecha DATE NOT NULL,
  idRegistro INTEGER,
  recibo TEXT
);
CREATE INDEX IX_ConstanciasGrabacion_Fecha ON ConstanciasGrabacion(fecha);

AISLAR ConstanciasGrabacion;
