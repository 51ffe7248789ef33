-- Adds a RADIUS user (or replaces its password), with no reply attributes
-- (65535: not sent) and allowed to authenticate. Parameters, as the sqlite3
-- shell takes them:
--   sqlite3 RadiusDB.sqlite \
--     -cmd ".parameter set :name \"'alice'\"" \
--     -cmd ".parameter set :password \"'secret'\"" < add-user.sql
-- The shell reads each value as an SQL literal: text in single quotes, a
-- quote inside it doubled ('o''brien'); a bare word may turn into a number.
-- The values are then bound, never pasted into the statements. Set the reply
-- attributes with an UPDATE of the same row.
BEGIN;
INSERT OR REPLACE INTO CardReader_User
  (EmployeeID, Password, TunnelType, TunnelMediumType, TunnelPrivateID,
   UserLevel, IngressBandWidth, EgressBandWidth, Priority8021,
   VLANname, VLANid, ACLprofile, ACLrule)
VALUES (:name, :password, 0, 0, '',
        65535, 65535, 65535, 65535,
        '65535', '65535', '65535', '65535');
DELETE FROM UserCardAuth WHERE EmployeeID = :name;
INSERT INTO UserCardAuth (EmployeeID, AuthFlag, LastAuthDate) VALUES (:name, 0, NULL);
COMMIT;
