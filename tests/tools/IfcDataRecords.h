// IfcDataRecords: the DATA records of a written IFC text, in a form that compares with a hand's.
#pragma once

#include <map>
#include <string>

// The DATA section of an IFC text, from the line after "DATA;" to "ENDSEC;".
std::string DataSection(const std::string& text);
// A record's text as the writer and a hand would both give it: no blank outside strings, every
// real number in one form ("3000." and "3000.0" alike).
std::string Canonical(const std::string& record);
// Instance number to the canonical text of each DATA record.
std::map<int, std::string> Records(const std::string& text);
