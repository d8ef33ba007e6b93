// Tests of supertype-expression evaluation, its texts and its reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step/file/IFC_TextBuffer.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceType.h"
#include "step/store/IFC_SupertypeExpr.h"
#include "step/store/IFC_TypeCheckContext.h"
#include "tests/step/MessageCapture.h"

namespace ifc_supertype_expr_test {

namespace {

// Entity A (index 0) with the supertype clause ONEOF (B, C) AND D over B, C, D (1, 2, 3).
struct Expression {
    IFC_EntityDesc descs[4] = {};
    IFC_EntityDesc* order[5] = {};
    IFC_SupertypeFactor b, c, d, oneOf;
    IFC_AndTerm bTerm, cTerm, clause;
    IFC_AndOrTerm bMember, cMember, root;
    const IFC_AndOrTerm* members[3] = {&bMember, &cMember, nullptr};

    Expression() {
        const char* names[4] = {"A", "B", "C", "D"};
        for (std::uint32_t i = 0; i < 4; ++i) {
            descs[i].entityIndex = i;
            descs[i].name = names[i];
            order[i] = &descs[i];
        }
        b.entity_ = &descs[1];
        c.entity_ = &descs[2];
        d.entity_ = &descs[3];
        bTerm.left_ = &b;
        cTerm.left_ = &c;
        bMember.left_ = &bTerm;
        cMember.left_ = &cTerm;
        oneOf.kind_ = IFC_SupertypeFactor::FactorKind::OneOf;
        oneOf.members_ = members;
        clause.left_ = &oneOf;
        clause.right_ = &d;
        root.left_ = &clause;
        descs[0].supertypeExpression = &root;
    }
};

IFC_InstanceType TypeOf(std::initializer_list<std::uint32_t> entities) {
    IFC_InstanceType type;
    type.Init();
    for (std::uint32_t e : entities) {
        type.AddPartial(e, 8);
    }
    return type;
}

}  // namespace

TEST(IFC_SupertypeExprTest, QuotesExpressionsAsWritten) {
    Expression e;
    IFC_TextBuffer text;
    IFC_TypeCheckContext::AppendAndOrText(text, e.root);
    EXPECT_STREQ(text.Text(false), "ONEOF (B, C) AND D");
}

TEST(IFC_SupertypeExprTest, EvaluatesClauseAndReportsEveryViolation) {
    struct Case {
        std::initializer_list<std::uint32_t> entities;
        bool value;
        bool valid;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {{0, 1, 3}, true, true, {}},
        {{0, 1},
         true,
         false,
         {"Reading instance #9: Unsatisfied AND condition in supertype clause <ONEOF (B, C) AND "
          "D> of Entity <A> - the second part of the AND condition is missing in the instance!"}},
        {{0, 3},
         true,
         false,
         {"Reading instance #9: Unsatisfied AND condition in supertype clause <ONEOF (B, C) AND "
          "D> of Entity <A> - the first part of the AND condition is missing in the instance!"}},
        {{0, 1, 2, 3},
         true,
         false,
         {"Reading instance #9: Subtypes <B> and <C> (or parts of this terms) of entity <A> may "
          "not be part of the same instance according to ONEOF clause <ONEOF (B, C)>!"}},
        {{0}, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reports.empty() ? "no report" : c.reports[0]);
        Expression e;
        MessageCapture messages;
        IFC_TypeCheckContext context;
        context.entities_ = e.order;
        context.current_ = &e.descs[0];
        context.readingNumber_ = 9;
        e.descs[0].scratchMark = 1;
        const IFC_InstanceType type = TypeOf(c.entities);
        EXPECT_EQ(context.EvalAndOr(e.root, type), c.value);
        EXPECT_EQ(context.valid_, c.valid);
        ASSERT_EQ(messages.Texts().size(), c.reports.size());
        for (std::size_t i = 0; i < c.reports.size(); ++i) {
            EXPECT_EQ(messages.Body(i), c.reports[i]);
        }
    }
}

TEST(IFC_SupertypeExprTest, PresentEntitiesJoinTheCurrentGroup) {
    Expression e;
    IFC_TypeCheckContext context;
    context.entities_ = e.order;
    context.current_ = &e.descs[0];
    e.descs[0].scratchMark = 1;
    e.descs[3].scratchMark = 2;  // D opened a group of its own earlier
    e.descs[2].scratchMark = 2;  // and C is in it
    context.EvalAndOr(e.root, TypeOf({0, 1, 3}));
    EXPECT_EQ(e.descs[1].scratchMark, 1u);
    EXPECT_EQ(e.descs[3].scratchMark, 1u);
    EXPECT_EQ(e.descs[2].scratchMark, 1u);
}

TEST(IFC_SupertypeExprTest, MentionedSubtypesDecideTheLeaf) {
    Expression e;
    EXPECT_FALSE(TypeOf({0}).MentionsPresent(e.root));
    EXPECT_TRUE(TypeOf({0, 2}).MentionsPresent(e.root));

    IFC_InstanceType alone = TypeOf({0});
    alone.FindLeaf(e.order);
    EXPECT_EQ(alone.leaf_, 0);
    IFC_InstanceType withSubtype = TypeOf({0, 3});
    withSubtype.FindLeaf(e.order);
    EXPECT_EQ(withSubtype.leaf_, 3);
}

}  // namespace ifc_supertype_expr_test
