-- Agenda events: the key and the four person columns; the agenda adds the
-- rest later.
CREATE TABLE Eventos (
  idEvento IDENTIDAD,
  fecha DATE,
  IdPersona INTEGER REFERENCES Personas(idPersona),
  IdPersona2 INTEGER REFERENCES Personas(idPersona),
  IdPersona3 INTEGER REFERENCES Personas(idPersona),
  IdPersona4 INTEGER REFERENCES Personas(idPersona),
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_Eventos_Persona ON Eventos(IdPersona);
CREATE INDEX IX_Eventos_Persona2 ON Eventos(IdPersona2);
CREATE INDEX IX_Eventos_Persona3 ON Eventos(IdPersona3);
CREATE INDEX IX_Eventos_Persona4 ON Eventos(IdPersona4);

-- Each agency reaches only its own rows on the shared server.
AISLAR Eventos;
