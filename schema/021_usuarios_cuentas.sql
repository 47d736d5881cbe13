-- Accounts: sign-up date and state, the pending temporary password of a
-- recovery (a hash, valid until venceClaveTemporal, kept as UTC) and one user
-- per e-mail, compared without regard to case.

ALTER TABLE Usuarios ADD COLUMN fechaAlta TIMESTAMP;
ALTER TABLE Usuarios ADD COLUMN estado VARCHAR(1);
ALTER TABLE Usuarios ADD COLUMN PasswordTemporal VARCHAR(255);
ALTER TABLE Usuarios ADD COLUMN venceClaveTemporal TIMESTAMP;

CREATE UNIQUE INDEX UX_Usuarios_Alias ON Usuarios (minusculas(Alias));
