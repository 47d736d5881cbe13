-- Sales: the key and the buyer; the sales register adds the rest later.
CREATE TABLE Ventas (
  idVenta IDENTIDAD,
  fecha DATE,
  idInmueble INTEGER REFERENCES Inmuebles(idInmueble),
  idComprador INTEGER REFERENCES Personas(idPersona),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_Ventas_Comprador ON Ventas(idEmpresa, idComprador);
CREATE INDEX IX_Ventas_Persona ON Ventas(idComprador);

-- Each agency reaches only its own rows on the shared server.
AISLAR Ventas;
