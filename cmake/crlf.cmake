# cmake -DIN=text -DOUT=copy -P crlf.cmake: a copy of a UTF-8 text file for
# Windows: CR LF line ends and the byte order mark that Notepad reads.
file(READ "${IN}" text)
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE "${OUT}" "${bom}${text}")
