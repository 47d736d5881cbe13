-- Alarm kinds of each company (a code table numbered highest + 1) and the
-- alarms of a contract.
CREATE TABLE Alarmas (
  idAlarma INTEGER PRIMARY KEY,
  descripcion VARCHAR(50) NOT NULL,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_Alarmas_Empresa ON Alarmas(idEmpresa, descripcion);

CREATE TABLE AlarmasDeAlquiler (
  idAlarma IDENTIDAD,
  idAlquiler INTEGER NOT NULL REFERENCES Alquileres(idAlquiler),
  activa SMALLINT DEFAULT 1,
  descripcion VARCHAR(100),
  idAlarmaGenerica INTEGER REFERENCES Alarmas(idAlarma)
);
CREATE INDEX IX_AlarmasDeAlquiler_Activa ON AlarmasDeAlquiler(activa, idAlquiler);
CREATE INDEX IX_AlarmasDeAlquiler_Alquiler ON AlarmasDeAlquiler(idAlquiler);

-- Each agency reaches only its own rows on the shared server.
AISLAR Alarmas;
AISLAR AlarmasDeAlquiler POR idAlquiler EN Alquileres(idAlquiler);
