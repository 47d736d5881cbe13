-- Owner receipts.
-- Print options of an agency for one VAT condition: whether an owner's
-- receipt shows the agency's fees (null: yes) and whether that condition is
-- invoiced electronically.
CREATE TABLE ConfiguracionIVA (
  idConfiguracionIVA IDENTIDAD,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  idCondIva VARCHAR(2),
  facturacionElectronica SMALLINT,
  imprimeHonorarios SMALLINT
);
CREATE UNIQUE INDEX UX_ConfiguracionIVA ON ConfiguracionIVA(idEmpresa, idCondIva);

-- Texts an agency puts on one receipt layout in place of its own data
-- (letterhead lines, the place name, a total caption). tipo 'I' tenant,
-- 'P' owner; idFormato the layout's number; clave names the text. A key
-- without a row prints the agency's own data; a row with an empty text
-- prints nothing.
CREATE TABLE TextosDeFormato (
  idTextoDeFormato IDENTIDAD,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  tipo VARCHAR(1) NOT NULL,
  idFormato INTEGER NOT NULL,
  clave VARCHAR(30) NOT NULL,
  texto VARCHAR(255)
);
CREATE UNIQUE INDEX UX_TextosDeFormato ON TextosDeFormato(idEmpresa, tipo, idFormato, clave);

-- Each agency reaches only its own rows on the shared server.
AISLAR ConfiguracionIVA;
AISLAR TextosDeFormato;
